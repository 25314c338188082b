#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace follow_test {

// Catches every log line of the process while it lives (all levels, all targets).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> lines() const;
    // Lines whose message (the text after the target) starts with `message`.
    std::vector<std::string> with(std::string_view message) const;
    std::size_t count(std::string_view message) const { return with(message).size(); }
    void clear();

  private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace follow_test
