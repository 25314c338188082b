#pragma once

#include "companion/commands/settlement.hpp"

#include <memory>
#include <string>

namespace market::desk {
class Desk;
}

namespace companion {

// One call from the page as the shell delivers it.
struct Invoke {
    std::string name;
    std::string args;  // the arguments: one JSON object, as text
    Answerer answer;
};

// Starts the named command and returns at once; false when the name is not a command (the shell
// then rejects the call with "Command <name> not found"). Called on the main thread.
bool dispatch_command(const std::shared_ptr<market::desk::Desk>& desk, Invoke invoke);

}  // namespace companion
