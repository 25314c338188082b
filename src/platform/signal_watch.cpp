#include "platform/signal_watch.hpp"

#include "base/log.hpp"
#include "platform/end_process.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

namespace platform {
namespace {

constexpr std::string_view kTarget = "platform::signal_watch";

// A handler is handed nothing but the signal's number, so the pipe it writes to is the process's
// one.
int signal_pipe = -1;

// The signals are caught here rather than blocked and waited for: a mask set now would not reach
// threads the window libraries made before main, and the processes the program starts would
// inherit it.
void note_signal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a signal to hear; nothing is lost.
    [[maybe_unused]] auto written = write(signal_pipe, &byte, 1);
    errno = saved;
}

std::string system_reason(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

tavik::Result<int, std::string> catch_signals() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return tavik::fail(system_reason("no pipe for the signals"));
    if (fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0) {
        return tavik::fail(system_reason("the signals' pipe could not be set up"));
    }
    signal_pipe = ends[1];
    struct sigaction action {};
    action.sa_handler = note_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t caught;
    sigemptyset(&caught);
    for (int signal : {SIGTERM, SIGINT}) {
        if (sigaction(signal, &action, nullptr) != 0) {
            return tavik::fail(system_reason("the signals could not be caught"));
        }
        sigaddset(&caught, signal);
    }
    // The launcher held both back while the libraries loaded; one sent meanwhile is heard now.
    if (pthread_sigmask(SIG_UNBLOCK, &caught, nullptr) != 0) {
        return tavik::fail("the signals could not be let through");
    }
    return ends[0];
}

}  // namespace

tavik::Result<std::shared_ptr<SignalWatch>, std::string> SignalWatch::start() {
    auto heard = catch_signals();
    if (!heard) return tavik::fail(std::move(heard).error());
    auto watch = std::make_shared<SignalWatch>();
    try {
        std::thread([watch, heard = *heard] {
            for (;;) {
                char byte = 0;
                auto got = read(heard, &byte, 1);
                if (got == 1) watch->hear();
                if (got == 0 || (got < 0 && errno != EINTR)) return;
            }
        }).detach();
    } catch (const std::system_error& e) {
        return tavik::fail("the signal thread could not start: " + std::string(e.what()));
    }
    return watch;
}

void SignalWatch::close_with(std::function<void()> close) {
    std::lock_guard guard(lock_);
    set_up_ = true;
    close_ = std::move(close);
}

void SignalWatch::ignore() {
    close_with(nullptr);
}

void SignalWatch::hear() {
    tavik::log::info(kTarget, "the companion was asked to close");
    std::lock_guard guard(lock_);
    if (!set_up_) end_process(0);
    if (close_) close_();
}

}  // namespace platform
