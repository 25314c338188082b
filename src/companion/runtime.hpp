#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>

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

    boost::asio::any_io_executor executor() { return io_.get_executor(); }
    boost::asio::any_io_executor blocking() { return blocking_.get_executor(); }

    // Stops the workers and waits for them; pending tasks are dropped.
    void stop();

private:
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::thread_pool blocking_;
    std::vector<std::thread> workers_;
};

}  // namespace companion
