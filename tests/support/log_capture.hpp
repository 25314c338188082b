#pragma once

#include "base/log.hpp"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace tavik::testing {

// Captures every log line (all levels, no colour) while it lives.
class LogCapture {
public:
    LogCapture() {
        log::install({.filter = log::Filter::parse("trace"),
                      .color = false,
                      .write = [this](std::string_view line) {
                          std::lock_guard guard(lock_);
                          lines_.emplace_back(line);
                      }});
    }
    ~LogCapture() { log::install({.filter = log::Filter::parse("off"), .color = false, .write = [](auto) {}}); }

    std::vector<std::string> lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }

    // The lines that hold `fragment`, e.g. "WARN market::account::gate: Tavik's server refused a screen".
    std::vector<std::string> with(std::string_view fragment) const {
        std::vector<std::string> found;
        for (auto& line : lines()) {
            if (line.find(fragment) != std::string::npos) found.push_back(line);
        }
        return found;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace tavik::testing
