#pragma once

#include <string>
#include <string_view>

#include "json/arguments.hpp"
#include "json/read.hpp"
#include "json/write.hpp"

namespace codec_test {

// What the codec makes of a text: the canonical text of the records read, or the read error.
template <class T>
std::string outcome(std::string_view text) {
    const auto read = tavik::json::read_answer<T>(text);
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// The same for a command's argument under `key` of the argument object `arguments`.
template <class T>
std::string argument_outcome(std::string_view arguments, std::string_view key) {
    const auto parsed = tavik::json::Arguments::parse(arguments);
    if (!parsed.ok()) return parsed.error().text();
    const auto read = parsed->read<T>(key);
    if (read.ok()) return tavik::json::write(*read);
    if (read.error().kind == tavik::json::ArgumentError::Kind::missing) return "(missing)";
    return read.error().message;
}

struct Case {
    std::string_view input;
    std::string_view expected;
};

}  // namespace codec_test
