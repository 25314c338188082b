// Runs the companion's real start-up without a window and invokes the commands named on the
// command line in order, printing each settlement as one JSON line:
//   invoke [--stay SECONDS] NAME ARGS [NAME ARGS ...]
// --stay keeps the program (and its background loops) running that long after the last command;
// window events are printed as {"event":NAME,"payload":...} lines.
#include "base/log.hpp"
#include "companion/commands/setup_desk.hpp"
#include "companion/startup/config.hpp"
#include "json/write.hpp"
#include "support/headless_app.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    tavik::log::install_from_environment();
    int first = 1;
    long stay = 0;
    if (argc > 2 && std::string(argv[1]) == "--stay") {
        stay = std::strtol(argv[2], nullptr, 10);
        first = 3;
    }
    if ((argc - first) % 2 != 0) {
        std::fprintf(stderr, "usage: invoke [--stay SECONDS] NAME ARGS [NAME ARGS ...]\n");
        return 2;
    }
    auto config = companion::read_config();
    if (!config) {
        std::fprintf(stderr, "tavik: %s\n", config.error().text().c_str());
        return 1;
    }

    static std::mutex out;
    auto print = [](const std::string& line) {
        std::lock_guard guard(out);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    tavik::testing::HeadlessApp app;
    app.on_event = [&](const tavik::testing::HeadlessApp::Event& event) {
        print("{\"event\":" + tavik::json::write(event.name) + ",\"payload\":" + event.payload + "}");
    };
    auto setup = companion::setup_desk(std::move(*config), app);
    if (!setup) {
        std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n",
                     setup.error().text().c_str());
        return 101;
    }
    for (int i = first; i + 1 < argc; i += 2) {
        print(tavik::testing::settlement_line(app.invoke(argv[i], argv[i + 1])));
    }
    std::this_thread::sleep_for(std::chrono::seconds(stay));
    return 0;
}
