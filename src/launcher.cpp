// The companion's first step. The window libraries take a moment to load before any of the
// program's own code runs, and a SIGTERM or SIGINT in that moment would end the process unheard.
// This small step holds both signals back and becomes the companion in the same process; the
// companion lets them through once it hears them (`platform::SignalWatch`).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kProgram = "tavik-companion";

// The companion lies beside this step, wherever the two were put.
std::string program_path() {
    char self[PATH_MAX];
    auto length = readlink("/proc/self/exe", self, sizeof self);
    if (length == sizeof self) errno = ENAMETOOLONG;
    if (length <= 0 || length == sizeof self) return {};
    std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + kProgram;
}

}  // namespace

int main(int, char** argv) {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    sigprocmask(SIG_BLOCK, &held, nullptr);

    auto program = program_path();
    if (program.empty()) {
        std::fprintf(stderr, "tavik: the companion could not be found: %s\n", std::strerror(errno));
        return 1;
    }
    execv(program.c_str(), argv);
    std::fprintf(stderr, "tavik: %s could not be started: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
