#pragma once

#include "base/result.hpp"
#include "companion/app_handle.hpp"
#include "companion/commands/dispatcher.hpp"
#include "platform/app_context.hpp"
#include "platform/signal_watch.hpp"

#include <boost/asio/any_io_executor.hpp>

#include <functional>
#include <memory>
#include <string>

// The desktop shell: one window showing the page held in the program, the command bridge from the
// page, window events to it, the managed state of commands and the setup hook. The program talks
// to this interface only; the one implementation lives in platform/gtk.
namespace platform {

// The setup hook: runs once on the main thread when the message loop is ready; its error is a
// line of text.
using SetupHook = std::function<tavik::Result<tavik::Done, std::string>(companion::AppHandle& app)>;

// The command handler: starts the command's task on the runtime's executor; false when the name is
// not a command.
using CommandHandler =
    std::function<bool(const std::shared_ptr<market::desk::Desk>& desk,
                       boost::asio::any_io_executor executor, companion::Invoke invoke)>;

struct ShellSetup {
    SetupHook setup;
    CommandHandler commands;
    // Lets WebKitWebDriver drive the window (started with --automation); off otherwise.
    bool automation = false;
    // Once the setup hook has made the Desk the commands' state, a signal closes the window as its
    // close button does; before that it ends the process at once. None in most tests.
    std::shared_ptr<SignalWatch> signals;
};

struct ShellError {
    std::string text;
};

class Shell : public companion::AppHandle {
  public:
    // Runs the message loop on the calling (main) thread until the window closes; gives the loop's
    // exit code: 0 for an ordinary close, 101 when the setup hook failed.
    virtual int run() = 0;

    // Runs `work` on the main thread; callable from any thread. The only way other threads reach
    // the window.
    virtual void dispatch(std::function<void()> work) = 0;
};

tavik::Result<std::unique_ptr<Shell>, ShellError> make_shell(ShellSetup setup, AppContext context);

}  // namespace platform
