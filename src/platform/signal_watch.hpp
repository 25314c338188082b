#pragma once

#include "base/result.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// SIGTERM (a desktop's logout) and SIGINT (Ctrl-C in a terminal) heard on a thread of their own,
// so that a main thread held by the set-up cannot defer them.
namespace platform {

class SignalWatch {
  public:
    // Takes both signals over for the whole process and starts the thread that hears them, which
    // runs until the process ends. Called first in main, before anything that can take time. The
    // error is the system's reason.
    static tavik::Result<std::shared_ptr<SignalWatch>, std::string> start();

    // Until this is called a signal ends the process at once with status 0: nothing has begun and
    // nothing has been written. From here on a signal calls `close` on the watching thread.
    void close_with(std::function<void()> close);

    // From here on a signal changes nothing: the close is under way, or the process ends with a
    // status already decided.
    void ignore();

  private:
    void hear();

    std::mutex lock_;
    bool set_up_ = false;
    std::function<void()> close_;
};

}  // namespace platform
