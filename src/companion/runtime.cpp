#include "companion/runtime.hpp"

#include <algorithm>

namespace companion {

Runtime::Runtime(unsigned workers)
    : io_(static_cast<int>(std::max(workers, 1u))), work_(io_.get_executor()), blocking_(4) {
    for (unsigned i = 0; i < std::max(workers, 1u); ++i) workers_.emplace_back([this] { io_.run(); });
}

Runtime::~Runtime() { stop(); }

void Runtime::stop() {
    work_.reset();
    io_.stop();
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    blocking_.stop();
    blocking_.join();
}

}  // namespace companion
