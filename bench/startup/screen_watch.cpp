// Starts a program and watches the X screen until its picture stands still, then weighs the
// program's whole process tree.
//
//   screen_watch <still seconds> <limit seconds> <program> [arguments...]
//
// Paint is seen on the screen itself, as the player would see it: the root window is copied
// through shared memory every few milliseconds and each copy that differs from the one before is
// a frame. The program's window is the only one on a screen of its own size (no window manager),
// so the first frame is the window mapped with its ground, the first frame holding more than one
// colour is the first paint of the page (a ground alone is one flat colour), and the last frame
// before the screen stays still for <still seconds> is the final picture. Memory is then summed
// over the program and every process below it (WebKit's web and network processes) from
// /proc/<pid>/smaps_rollup, and each process's largest mappings are written to the log.
//
// Prints one line on standard output:
//   mapped=<s> first_paint=<s> final=<s> frames=<n> rss_kib=<n> pss_kib=<n>
// and every frame and process on standard error.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The root window through one shared-memory image, copied again on each grab.
class RootGrabber {
  public:
    explicit RootGrabber(Display* display) : display_(display) {
        int screen = DefaultScreen(display_);
        root_ = RootWindow(display_, screen);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen),
                                 DefaultDepth(display_, screen), ZPixmap, nullptr, &shm_,
                                 DisplayWidth(display_, screen), DisplayHeight(display_, screen));
        shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    RootGrabber(const RootGrabber&) = delete;
    RootGrabber& operator=(const RootGrabber&) = delete;
    ~RootGrabber() {
        XShmDetach(display_, &shm_);
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
    }

    void grab() { XShmGetImage(display_, root_, image_, 0, 0, AllPlanes); }

    std::uint64_t hash() const {
        std::uint64_t h = 14695981039346656037ull;
        for (std::uint64_t word : words()) h = (h ^ word) * 1099511628211ull;
        return h;
    }

    // One colour over the whole screen.
    bool flat() const {
        auto all = words();
        const std::uint64_t first = all.front();
        for (std::uint64_t word : all) {
            if (word != first) return false;
        }
        // A 64-bit word holds two 32-bit pixels, which must match each other as well.
        return (first >> 32) == (first & 0xffffffffu);
    }

  private:
    std::basic_string_view<std::uint64_t> words() const {
        std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
        return {reinterpret_cast<const std::uint64_t*>(image_->data), bytes / 8};
    }

    Display* display_;
    Window root_;
    XShmSegmentInfo shm_{};
    XImage* image_;
};

struct Frame {
    double at;
    bool flat;
};

struct Weight {
    long rss_kib = 0;
    long pss_kib = 0;
};

long field_kib(const std::string& text, const char* name) {
    auto at = text.find(std::string("\n") + name + ":");
    if (at == std::string::npos) return 0;
    return std::strtol(text.c_str() + at + std::strlen(name) + 2, nullptr, 10);
}

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parent of each live process, from the field after the command name in /proc/<pid>/stat.
std::multimap<pid_t, pid_t> children_by_parent() {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto stat = read_all(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
        children.emplace(parent, std::stoi(name));
    }
    return children;
}

// The largest holders of one process's resident memory, by what they map (a library, the heap,
// anonymous memory, shared buffers), so that a log shows where a difference lies.
void show_mappings(const std::filesystem::path& base) {
    std::map<std::string, long> by_mapping;
    std::ifstream smaps(base / "smaps");
    std::string line, mapping;
    while (std::getline(smaps, line)) {
        if (line.starts_with("Rss:")) {
            by_mapping[mapping] += std::strtol(line.c_str() + 4, nullptr, 10);
            continue;
        }
        // A mapping's first line: range, permissions, offset, device, inode, then the path if any.
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode;
        if (!(fields >> range >> perms >> offset >> device >> inode) ||
            range.find('-') == std::string::npos || range.back() == ':')
            continue;
        mapping.clear();
        std::getline(fields >> std::ws, mapping);
        if (mapping.empty()) mapping = "[anonymous]";
    }
    std::vector<std::pair<long, std::string>> largest;
    for (const auto& [name, kib] : by_mapping) largest.emplace_back(kib, name);
    std::sort(largest.rbegin(), largest.rend());
    if (largest.size() > 8) largest.resize(8);
    for (const auto& [kib, name] : largest)
        std::fprintf(stderr, "      %7ld KiB  %s\n", kib, name.c_str());
}

Weight weigh_tree(pid_t top) {
    const auto children = children_by_parent();
    Weight total;
    std::vector<pid_t> todo{top};
    while (!todo.empty()) {
        pid_t pid = todo.back();
        todo.pop_back();
        const auto base = std::filesystem::path("/proc") / std::to_string(pid);
        // smaps_rollup starts with the address range line; a leading newline makes every field
        // findable the same way.
        std::string rollup = "\n";
        rollup += read_all(base / "smaps_rollup");
        Weight one{field_kib(rollup, "Rss"), field_kib(rollup, "Pss")};
        auto comm = read_all(base / "comm");
        if (!comm.empty() && comm.back() == '\n') comm.pop_back();
        std::fprintf(stderr, "  process %d %-22s rss %7ld KiB  pss %7ld KiB\n", pid, comm.c_str(),
                     one.rss_kib, one.pss_kib);
        show_mappings(base);
        total.rss_kib += one.rss_kib;
        total.pss_kib += one.pss_kib;
        auto [from, to] = children.equal_range(pid);
        for (auto it = from; it != to; ++it) todo.push_back(it->second);
    }
    return total;
}

pid_t start(char** argv) {
    pid_t pid = fork();
    if (pid == 0) {
        // Its own process group, so that the end of the run reaches every process it started; its
        // output goes with the frames, away from the watcher's one line.
        setpgid(0, 0);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::perror("exec");
        _exit(127);
    }
    return pid;
}

// Ends the program, then whatever is left of its group (WebKit's processes end with it).
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) != pid; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Every change of the screen from the program's start until the picture has stood still for
// `still` seconds after a painted frame, or `limit` seconds have passed.
std::vector<Frame> watch(Display* display, Clock::time_point began, double still, double limit) {
    RootGrabber screen(display);
    screen.grab();
    std::uint64_t last = screen.hash();
    std::vector<Frame> frames;
    for (;;) {
        screen.grab();
        const double at = seconds_since(began);
        const std::uint64_t now = screen.hash();
        if (now != last) {
            last = now;
            frames.push_back({at, screen.flat()});
            std::fprintf(stderr, "  frame %6.3f s%s\n", at, frames.back().flat ? " (flat)" : "");
        }
        const bool painted = !frames.empty() && !frames.back().flat;
        if ((painted && at - frames.back().at >= still) || at >= limit) return frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: screen_watch <still seconds> <limit seconds> <program> [args]\n");
        return 2;
    }
    const double still = std::atof(argv[1]);
    const double limit = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "screen_watch: no X display with the shared-memory extension\n");
        return 2;
    }
    std::fprintf(
        stderr, "started at %.3f (wall clock)\n",
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    const auto began = Clock::now();
    const pid_t pid = start(argv + 3);
    const auto frames = watch(display, began, still, limit);
    XCloseDisplay(display);
    const Weight weight = weigh_tree(pid);
    stop(pid);

    const auto painted =
        std::find_if(frames.begin(), frames.end(), [](const Frame& frame) { return !frame.flat; });
    if (painted == frames.end()) {
        std::fprintf(stderr, "screen_watch: the program never painted within %.0f s\n", limit);
        return 1;
    }
    std::printf("mapped=%.3f first_paint=%.3f final=%.3f frames=%zu rss_kib=%ld pss_kib=%ld\n",
                frames.front().at, painted->at, frames.back().at, frames.size(), weight.rss_kib,
                weight.pss_kib);
    return 0;
}
