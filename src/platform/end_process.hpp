#pragma once

// The end of the process, from whichever thread ends it.
namespace platform {

// Ends the process with `code` without tearing down what other threads still use: the window
// libraries' threads may still run. What was written is flushed first, and a sanitized build
// makes the leak check that such an end skips.
[[noreturn]] void end_process(int code);

}  // namespace platform
