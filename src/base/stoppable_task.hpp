#pragma once

#include "base/log.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

namespace tavik {

// The handle of a task that can be stopped for good. A stopped task is cancelled at its next
// wait, and whatever it does before then must check `stopped()` under the lock that guards the
// state it would write, so that a stop can never be overtaken by a late write.
class TaskHandle {
    struct State {
        explicit State(boost::asio::any_io_executor ex) : strand(boost::asio::make_strand(ex)) {}
        std::atomic<bool> stopped{false};
        boost::asio::strand<boost::asio::any_io_executor> strand;
        boost::asio::cancellation_signal signal;
    };

public:
    // Starts `task` on its own strand of `executor`. Failures that escape the task are logged
    // under `target`, never lost.
    template <class MakeTask>
    static TaskHandle spawn(boost::asio::any_io_executor executor, std::string_view target, MakeTask make_task) {
        auto state = std::make_shared<State>(std::move(executor));
        TaskHandle handle{state};
        boost::asio::co_spawn(state->strand, make_task(handle),
                              boost::asio::bind_cancellation_slot(
                                  state->signal.slot(), [target, state](std::exception_ptr failure) {
                                      if (!failure || state->stopped) return;
                                      try {
                                          std::rethrow_exception(failure);
                                      } catch (const std::exception& e) {
                                          log::error(target, "a task ended with a failure", {{"error", e.what()}});
                                      } catch (...) {
                                          log::error(target, "a task ended with a failure");
                                      }
                                  }));
        return handle;
    }

    // Stops the task for good; safe from any thread, more than once.
    void stop() const {
        if (state_->stopped.exchange(true)) return;
        boost::asio::post(state_->strand,
                          [state = state_] { state->signal.emit(boost::asio::cancellation_type::terminal); });
    }

    bool stopped() const { return state_->stopped.load(); }

private:
    explicit TaskHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace tavik
