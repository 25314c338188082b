/*
 * Installs a log subscriber on construction that appends every formatted line, under a mutex, to a
 * vector, so a test can later pick out the lines that contain a given text. The destructor
 * installs a subscriber with an "off" filter and a writer that does nothing, replacing the one
 * that refers to this object. Construct it before the code under test logs, and query it before it
 * goes out of scope.
 */
#pragma once

#include "base/log.hpp"

#include <mutex>
#include <string>
#include <vector>

namespace platform_test {

// Catches every log line (all levels, no colour) while it lives; the subscriber is dropped after.
class CapturedLog {
  public:
    explicit CapturedLog(std::string_view directives = "trace") {
        tavik::log::install({.filter = tavik::log::Filter::parse(directives),
                             .color = false,
                             .write = [this](std::string_view line) {
                                 // The lock guards lines_ against with() and against logging from
                                 // other threads running at the same time.
                                 std::lock_guard guard(lock_);
                                 lines_.emplace_back(line);
                             }});
    }
    ~CapturedLog() {
        tavik::log::install({.filter = tavik::log::Filter::parse("off"),
                             .color = false,
                             .write = [](std::string_view) {}});
    }

    // The lines holding `text`.
    std::vector<std::string> with(std::string_view text) const {
        std::lock_guard guard(lock_);
        std::vector<std::string> out;
        for (const auto& line : lines_) {
            // Matching is a plain substring search, so a needle also counts lines where it sits
            // inside longer text.
            if (line.find(text) != std::string::npos) out.push_back(line);
        }
        return out;
    }

  private:
    // Mutable so that the const with() can still lock it.
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace platform_test
