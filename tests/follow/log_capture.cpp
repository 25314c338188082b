/*
 * Collects the process log as text lines for tests. The constructor installs a trace-level writer
 * that appends each line under a mutex, and the destructor installs an "off" filter with no
 * writer. lines, with and clear all work on that list under the same mutex.
 */
#include "log_capture.hpp"

#include "base/log.hpp"

namespace follow_test {

LogCapture::LogCapture() {
    tavik::log::install({.filter = tavik::log::Filter::parse("trace"),
                         .color = false,
                         .write = [this](std::string_view line) {
                             std::scoped_lock hold(lock_);
                             lines_.emplace_back(line);
                         }});
}

LogCapture::~LogCapture() {
    tavik::log::install({.filter = tavik::log::Filter::parse("off"), .color = false, .write = {}});
}

std::vector<std::string> LogCapture::lines() const {
    std::scoped_lock hold(lock_);
    // A copy is returned, so callers scan it without holding the lock while logging goes on.
    return lines_;
}

std::vector<std::string> LogCapture::with(std::string_view message) const {
    std::vector<std::string> found;
    for (auto& line : lines()) {
        // "<time> LEVEL target: message fields"
        auto colon = line.find(": ");
        // A line without ": " never matches.
        if (colon != std::string::npos &&
            std::string_view(line).substr(colon + 2).starts_with(message)) {
            found.push_back(line);
        }
    }
    return found;
}

void LogCapture::clear() {
    std::scoped_lock hold(lock_);
    lines_.clear();
}

}  // namespace follow_test
