#pragma once

#include "base/result.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace market::desk {
class Desk;
}

namespace companion {

class Runtime;

// What the setup hook and the followers need of the running application; the window layer gives
// it, and so does the windowless harness of the tests and tools.
class AppHandle {
public:
    virtual ~AppHandle() = default;

    // The async runtime, started on first use.
    virtual Runtime& runtime() = 0;

    // Makes the Desk the state every command receives. From then on a signal closes the program
    // the ordinary way, which waits for what the Desk's tasks write: call it before starting them.
    virtual void manage(std::shared_ptr<market::desk::Desk> desk) = 0;

    // Emits a window event to the page; callable from any thread. The payload is JSON text. Fails
    // with the shell's error text when the event cannot be handed to the window.
    virtual tavik::Result<tavik::Done, std::string> emit(std::string_view event, std::string payload) = 0;
};

}  // namespace companion
