#pragma once

#include <concepts>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Structured logging: one line per event with time, level, target (a module path such as
// `market::account::outbox`), message and named fields. Which events pass is chosen per target.
namespace tavik::log {

enum class Level { trace, debug, info, warn, error, off };

std::string_view level_name(Level level);

// One named field of an event. Values are kept as text; numbers are written in decimal.
struct Field {
    std::string_view name;
    std::string value;

    Field(std::string_view n, std::string_view v) : name(n), value(v) {}
    Field(std::string_view n, const std::string& v) : name(n), value(v) {}
    Field(std::string_view n, const char* v) : name(n), value(v) {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    Field(std::string_view n, I v) : name(n), value(std::to_string(v)) {}
    Field(std::string_view n, bool v) : name(n), value(v ? "true" : "false") {}
};

// The target filter: comma-separated directives `level` or `target=level`. A target directive
// covers its module and every module below it; the longest matching target wins. Directives that
// cannot be read are skipped; with none left, INFO and above pass.
class Filter {
public:
    static Filter parse(std::string_view directives);
    bool passes(Level level, std::string_view target) const;

private:
    struct Directive {
        std::string target;
        Level level;
    };
    Level fallback_ = Level::info;
    std::vector<Directive> directives_;
};

struct Options {
    Filter filter = Filter::parse("");
    bool color = false;
    // Where finished lines go; standard output unless a test captures them.
    std::function<void(std::string_view line)> write;
};

// Installs the process-wide subscriber. Until then events are dropped.
void install(Options options);

// The subscriber of a running program: filter from TAVIK_LOG, colour unless NO_COLOR is non-empty,
// lines to standard output.
void install_from_environment();

bool enabled(Level level, std::string_view target);
void event(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields = {});

// Writes one field value as it stands in a line: bare when it is plain, else quoted with escapes
// (`tavik::append_quoted`), so that no text from outside can forge a line or a field, or reach the
// terminal as a control.
void append_value(std::string& out, std::string_view value);

inline void trace(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
    event(Level::trace, target, message, fields);
}
inline void debug(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
    event(Level::debug, target, message, fields);
}
inline void info(std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields = {}) {
    event(Level::info, target, message, fields);
}
inline void warn(std::string_view target, std::string_view message,
                 std::initializer_list<Field> fields = {}) {
    event(Level::warn, target, message, fields);
}
inline void error(std::string_view target, std::string_view message,
                  std::initializer_list<Field> fields = {}) {
    event(Level::error, target, message, fields);
}

}  // namespace tavik::log
