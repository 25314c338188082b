#pragma once

#include "companion/commands/settlement.hpp"

#include <boost/asio/any_io_executor.hpp>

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

// Starts the named command as a task on `executor` (the runtime's) and returns at once; false when
// the name is not a command (the shell then rejects the call with "Command <name> not found").
// Called on the main thread, which also runs `client_broke` on the spot.
bool dispatch_command(const std::shared_ptr<market::desk::Desk>& desk, boost::asio::any_io_executor executor,
                      Invoke invoke);

}  // namespace companion
