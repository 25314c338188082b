#pragma once

#include "base/log.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace signin_test {

// Takes the process's log lines for the life of a test; events are matched by their text after
// the time stamp ("WARN market::account::vault: message fields").
class LogLines {
  public:
    LogLines() {
        tavik::log::install({.filter = tavik::log::Filter::parse("trace"),
                             .color = false,
                             .write = [this](std::string_view line) {
                                 std::lock_guard hold(lock_);
                                 auto text = line.substr(line.find(' ') + 1);
                                 while (text.starts_with(' ')) text.remove_prefix(1);
                                 if (text.ends_with('\n')) text.remove_suffix(1);
                                 lines_.emplace_back(text);
                                 added_.notify_all();
                             }});
    }
    ~LogLines() {
        tavik::log::install(
            {.filter = tavik::log::Filter::parse("off"), .color = false, .write = {}});
    }

    std::vector<std::string> all() const {
        std::lock_guard hold(lock_);
        return lines_;
    }

    std::size_t count(std::string_view line) const {
        std::lock_guard hold(lock_);
        return std::count(lines_.begin(), lines_.end(), line);
    }

    bool has(std::string_view line) const { return count(line) > 0; }

    // Whether `line` is logged within the limit: how a test learns that a task of its own got
    // that far.
    bool wait_for(std::string_view line, std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::unique_lock hold(lock_);
        return added_.wait_for(hold, limit, [&] {
            return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
        });
    }

    // Whether any line holds `part`, for lines whose fields carry the platform's own words.
    bool mentions(std::string_view part) const {
        std::lock_guard hold(lock_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.find(part) != line.npos; });
    }

    void clear() {
        std::lock_guard hold(lock_);
        lines_.clear();
    }

  private:
    mutable std::mutex lock_;
    std::condition_variable added_;
    std::vector<std::string> lines_;
};

}  // namespace signin_test
