#pragma once

#include "base/closing.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace companion {

// The async runtime: one multi-thread io_context with a worker per processor for commands and
// loops, and a pool for calls that block (packing files, the page opener, the credential store).
class Runtime {
public:
    explicit Runtime(unsigned workers = std::thread::hardware_concurrency());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    boost::asio::any_io_executor executor();
    boost::asio::any_io_executor blocking();

    // The program's close, begun by the shell when the window goes.
    const std::shared_ptr<tavik::Closing>& closing() const { return closing_; }

    // Stops the workers and waits for them; pending tasks and calls not begun are dropped. A call
    // of the pool still running after `patience` (a credential store waiting for its user, a large
    // file being packed) is left to the end of the process, with all it may reach.
    void stop(std::chrono::milliseconds patience = std::chrono::milliseconds(500));

private:
    struct Contexts;

    std::shared_ptr<Contexts> contexts_;
    std::shared_ptr<tavik::Closing> closing_ = std::make_shared<tavik::Closing>();
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> pool_work_;
    std::vector<std::thread> workers_;
    std::vector<std::thread> pool_;
    bool stopped_ = false;
};

}  // namespace companion
