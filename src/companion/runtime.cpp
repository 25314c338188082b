#include "companion/runtime.hpp"

#include "base/log.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace companion {

namespace {
constexpr const char* kTarget = "companion::runtime";
constexpr unsigned kPoolThreads = 4;

// A handler that throws leaves run() on its thread; the thread says so and runs on, so that one
// bad handler does not end the program. Only the stop ends the loop.
void run_until_stopped(boost::asio::io_context& context) {
    for (;;) {
        try {
            context.run();
            return;
        } catch (const std::exception& e) {
            tavik::log::error(kTarget, "a handler on the runtime failed, and the runtime goes on",
                              {{"error", e.what()}});
        } catch (...) {
            tavik::log::error(kTarget, "a handler on the runtime failed, and the runtime goes on");
        }
    }
}
}  // namespace

// Shared with the pool's threads, so that a call left running at the stop still finds both
// contexts (it ends by handing its result to the first) whenever it ends.
struct Runtime::Contexts {
    explicit Contexts(int workers) : io(workers) {}

    boost::asio::io_context io;
    boost::asio::io_context pool;
    std::mutex lock;
    std::condition_variable ended;
    unsigned running = 0;  // threads of the pool not yet out of their loop
};

Runtime::Runtime(unsigned workers)
    : contexts_(std::make_shared<Contexts>(static_cast<int>(std::max(workers, 1u)))),
      work_(contexts_->io.get_executor()),
      pool_work_(contexts_->pool.get_executor()) {
    for (unsigned i = 0; i < std::max(workers, 1u); ++i)
        workers_.emplace_back([this] { run_until_stopped(contexts_->io); });
    contexts_->running = kPoolThreads;
    for (unsigned i = 0; i < kPoolThreads; ++i) {
        pool_.emplace_back([contexts = contexts_] {
            run_until_stopped(contexts->pool);
            std::lock_guard hold(contexts->lock);
            --contexts->running;
            contexts->ended.notify_all();
        });
    }
}

Runtime::~Runtime() { stop(); }

boost::asio::any_io_executor Runtime::executor() { return contexts_->io.get_executor(); }

boost::asio::any_io_executor Runtime::blocking() { return contexts_->pool.get_executor(); }

void Runtime::stop(std::chrono::milliseconds patience) {
    if (std::exchange(stopped_, true)) return;
    work_.reset();
    contexts_->io.stop();
    for (auto& worker : workers_) worker.join();

    pool_work_.reset();
    contexts_->pool.stop();
    bool all_ended = false;
    {
        std::unique_lock hold(contexts_->lock);
        all_ended = contexts_->ended.wait_for(hold, patience, [&] { return contexts_->running == 0; });
    }
    for (auto& thread : pool_) {
        if (all_ended) {
            thread.join();
        } else {
            thread.detach();
        }
    }
}

}  // namespace companion
