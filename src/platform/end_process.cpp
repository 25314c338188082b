/*
 * Flushes both standard streams, runs the leak check in address-sanitized builds, then ends
 * through _Exit, which runs no destructors.
 */
#include "platform/end_process.hpp"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void end_process(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

}  // namespace platform
