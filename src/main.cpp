#include "base/log.hpp"
#include "companion/commands/dispatcher.hpp"
#include "companion/commands/setup_desk.hpp"
#include "companion/startup/config.hpp"
#include "platform/app_context.hpp"
#include "platform/end_process.hpp"
#include "platform/glib_log.hpp"
#include "platform/page_files.hpp"
#include "platform/shell.hpp"
#include "platform/signal_watch.hpp"
#include "platform/startup_thread.hpp"

#include <csignal>
#include <cstdio>
#include <string_view>

namespace {

// WebKitWebDriver starts the program with --automation; nothing else is read from the command line.
bool wants_automation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--automation") return true;
    }
    return false;
}

void report_context_failure(const platform::ThreadFailure& failure) {
    if (failure.kind == platform::ThreadFailure::Kind::not_started) {
        std::fprintf(stderr, "thread 'main' failed: unable to create thread with 8MiB stack: %s\n",
                     failure.reason.c_str());
    } else {
        std::fprintf(stderr, "the generated application context failed during its creation: %s\n",
                     failure.reason.c_str());
    }
}

int app_main(bool automation) {
    tavik::log::install_from_environment();
    // Before anything that can take time; a signal heard from here on is logged.
    auto started = platform::SignalWatch::start();
    if (!started) {
        std::fprintf(stderr, "tavik: %s\n", started.error().c_str());
        return 1;
    }
    auto signals = std::move(*started);
    platform::route_glib_logs();
    // Each failure below decides the status first: a signal during the exit leaves it as it is.
    auto config = companion::read_config();
    if (!config) {
        signals->ignore();
        std::fprintf(stderr, "tavik: %s\n", config.error().text().c_str());
        return 1;
    }
    tavik::log::info("tavik_lib::commands", "the companion started",
                     {{"server", config->client.server}, {"data_dir", config->data_dir}});

    platform::ShellSetup setup{
        // The hook owns the configuration and opens the Desk with a copy of it.
        .setup = [config = std::move(*config)](
                     companion::AppHandle& app) -> tavik::Result<tavik::Done, std::string> {
            auto set_up = companion::setup_desk(config, app);
            if (!set_up) return tavik::fail(set_up.error().text());
            return tavik::Done{};
        },
        .commands = companion::dispatch_command,
        .automation = automation,
        .signals = signals,
    };

    // Building the context needs the large stack, so it never runs on the main thread.
    auto context = platform::run_on_own_thread<platform::AppContext>(platform::kStartupStack, [] {
        return platform::generated_context(platform::page_files());
    });
    if (!context) {
        signals->ignore();
        report_context_failure(context.error());
        return 101;
    }

    auto shell = platform::make_shell(std::move(setup), std::move(*context));
    if (!shell) {
        signals->ignore();
        tavik::log::error("tavik", "the shell could not run", {{"error", shell.error().text}});
        return 1;
    }
    return (*shell)->run();
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, as any failed write, and ends nothing.
    std::signal(SIGXFSZ, SIG_IGN);
    // The shell has stopped the program's own tasks; the window libraries' threads may still run.
    platform::end_process(app_main(wants_automation(argc, argv)));
}
