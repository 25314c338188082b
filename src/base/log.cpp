/*
 * Keeps one process-wide subscriber behind a mutex and turns each event its filter passes into a
 * single text line handed to the subscriber's write function. Filter::parse reads the directive
 * text into target directives, sorted longest first, plus a fallback level; passes then takes the
 * first directive that covers the target. format_line builds the line as time, padded level,
 * target, message, then name=value fields, quoting any value that is not plain. Until install
 * runs, enabled answers false and event drops everything; a later install replaces the options.
 */
#include "base/log.hpp"

#include "base/shown_text.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace tavik::log {
namespace {

// The options stay empty until install; event formats and writes while holding the lock, so lines
// written through it never interleave.
struct Subscriber {
    std::mutex lock;
    std::optional<Options> options;
};

Subscriber& subscriber() {
    // Made on first call, so an event logged while another static is being built still finds it.
    static Subscriber instance;
    return instance;
}

std::optional<Level> parse_level(std::string_view word) {
    static constexpr std::pair<std::string_view, Level> words[] = {
        {"trace", Level::trace}, {"debug", Level::debug}, {"info", Level::info},
        {"warn", Level::warn},   {"error", Level::error}, {"off", Level::off},
    };
    for (auto [name, level] : words) {
        // Lowercases only the input (`a | 0x20`) and compares with the lowercase table, so "WARN"
        // and "Warn" both read as warn.
        if (word.size() == name.size() &&
            std::equal(word.begin(), word.end(), name.begin(),
                       [](char a, char b) { return (a | 0x20) == b; })) {
            return level;
        }
    }
    return std::nullopt;
}

bool valid_target(std::string_view target) {
    // An empty target, or one with any character outside letters, digits, underscore and colon,
    // makes its directive unreadable, and parse skips it.
    return !target.empty() && std::all_of(target.begin(), target.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == ':';
    });
}

// `market::account` covers `market::account::outbox` but not `market::accounts`.
bool covers(std::string_view directive, std::string_view target) {
    if (!target.starts_with(directive)) return false;
    return target.size() == directive.size() || target.substr(directive.size()).starts_with("::");
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A value stands bare only where it shows plainly and cannot be taken for the end of a field.
bool needs_quotes(std::string_view value) {
    // "ok" stands bare; "a b", "x=1" and the empty value are quoted, since a space, quote,
    // backslash or equals sign could end the field or start a forged one.
    return value.empty() || value.find_first_of(" \"\\=") != std::string_view::npos ||
           !shows_plainly(value);
}

std::string_view level_color(Level level) {
    switch (level) {
        case Level::trace: return "\x1b[35m";
        case Level::debug: return "\x1b[34m";
        case Level::info: return "\x1b[32m";
        case Level::warn: return "\x1b[33m";
        // Covers error and off; an off event never reaches here, because passes refuses it.
        default: return "\x1b[31m";
    }
}

std::string format_line(const Options& options, Level level, std::string_view target,
                        std::string_view message, std::initializer_list<Field> fields) {
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    // The part of the second below the whole seconds, 0 to 999999, printed with six digits: 5.0421
    // s gives ".042100".
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - seconds).count();
    std::string line = fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:06}Z ", seconds, micros);
    if (options.color) {
        // The level is padded to width 5 so INFO and WARN line up with ERROR; the colour is reset
        // right after it and the target is dimmed.
        fmt::format_to(std::back_inserter(line), "{}{:>5}\x1b[0m \x1b[2m{}:\x1b[0m ", level_color(level),
                       level_name(level), target);
    } else {
        fmt::format_to(std::back_inserter(line), "{:>5} {}: ", level_name(level), target);
    }
    // The program's own messages are plain; one handed on from a library may not be.
    if (shows_plainly(message)) {
        line.append(message);
    } else {
        append_quoted(line, message);
    }
    for (const auto& field : fields) {
        line.push_back(' ');
        if (options.color) line.append("\x1b[3m");
        line.append(field.name);
        if (options.color) line.append("\x1b[0m");
        line.push_back('=');
        // Names are written as they stand; only values are checked for quoting.
        append_value(line, field.value);
    }
    line.push_back('\n');
    return line;
}

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::trace: return "TRACE";
        case Level::debug: return "DEBUG";
        case Level::info: return "INFO";
        case Level::warn: return "WARN";
        case Level::error: return "ERROR";
        case Level::off: return "OFF";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

Filter Filter::parse(std::string_view directives) {
    Filter filter;
    std::optional<Level> global;
    // "warn, market=debug,,bogus=loud" sets the global level to warn, adds market at debug, skips
    // the empty item, and skips bogus because "loud" is no level.
    while (!directives.empty()) {
        auto comma = directives.find(',');
        auto item = trim(directives.substr(0, comma));
        directives = comma == std::string_view::npos ? std::string_view{} : directives.substr(comma + 1);
        if (item.empty()) continue;
        auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            // A bare level sets the fallback, the last one winning; a bare valid target gets
            // trace, so every event under it passes.
            if (auto level = parse_level(item)) {
                global = *level;
            } else if (valid_target(item)) {
                filter.directives_.push_back({std::string(item), Level::trace});
            }
            continue;
        }
        auto target = trim(item.substr(0, equals));
        auto level = parse_level(trim(item.substr(equals + 1)));
        if (!level || !valid_target(target)) continue;
        filter.directives_.push_back({std::string(target), *level});
    }
    // Targets that no directive names keep the default INFO unless a bare level says otherwise.
    if (global) filter.fallback_ = *global;
    // Longest first makes the first covering directive in passes the longest match; being stable,
    // two directives for the same target keep their written order and the earlier wins.
    std::stable_sort(filter.directives_.begin(), filter.directives_.end(),
                     [](const Directive& a, const Directive& b) { return a.target.size() > b.target.size(); });
    return filter;
}

bool Filter::passes(Level level, std::string_view target) const {
    // Since no event passes at off, a directive at off silences its target entirely.
    if (level == Level::off) return false;
    for (const auto& directive : directives_) {
        if (covers(directive.target, target)) return level >= directive.level;
    }
    return level >= fallback_;
}

void append_value(std::string& out, std::string_view value) {
    if (needs_quotes(value)) {
        append_quoted(out, value);
    } else {
        out.append(value);
    }
}

void install(Options options) {
    // Flushes after every line so that each reaches standard output at once.
    if (!options.write) {
        options.write = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        };
    }
    auto& sub = subscriber();
    std::lock_guard guard(sub.lock);
    sub.options = std::move(options);
}

void install_from_environment() {
    const char* directives = std::getenv("TAVIK_LOG");
    const char* no_color = std::getenv("NO_COLOR");
    // A missing TAVIK_LOG parses as empty, leaving INFO; colour is off only when NO_COLOR is set
    // and non-empty.
    install({.filter = Filter::parse(directives ? directives : ""),
             .color = !(no_color && *no_color),
             .write = {}});
}

bool enabled(Level level, std::string_view target) {
    auto& sub = subscriber();
    std::lock_guard guard(sub.lock);
    return sub.options && sub.options->filter.passes(level, target);
}

void event(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields) {
    auto& sub = subscriber();
    std::lock_guard guard(sub.lock);
    if (!sub.options || !sub.options->filter.passes(level, target)) return;
    sub.options->write(format_line(*sub.options, level, target, message, fields));
}

}  // namespace tavik::log
