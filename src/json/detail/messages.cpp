/*
 * Builds the texts of read failures: fixed messages for faults in the text's syntax, and sentences
 * that join a description of the value found with what was expected. The describe functions and
 * found_* names give the first part and the expected_* functions the second. invalid_type,
 * invalid_value, invalid_length, unknown_variant and the field messages put them together into one
 * line.
 */
#include "json/detail/messages.hpp"

#include <fmt/format.h>

#include "json/detail/float_text.hpp"

namespace tavik::json::detail {

std::string_view message_of(Syntax fault) {
    switch (fault) {
        case Syntax::eof_while_parsing_list:
            return "EOF while parsing a list";
        case Syntax::eof_while_parsing_object:
            return "EOF while parsing an object";
        case Syntax::eof_while_parsing_string:
            return "EOF while parsing a string";
        case Syntax::eof_while_parsing_value:
            return "EOF while parsing a value";
        case Syntax::expected_colon:
            return "expected `:`";
        case Syntax::expected_list_comma_or_end:
            return "expected `,` or `]`";
        case Syntax::expected_object_comma_or_end:
            return "expected `,` or `}`";
        case Syntax::expected_some_ident:
            return "expected ident";
        case Syntax::expected_some_value:
            return "expected value";
        case Syntax::invalid_escape:
            return "invalid escape";
        case Syntax::invalid_number:
            return "invalid number";
        case Syntax::number_out_of_range:
            return "number out of range";
        case Syntax::invalid_unicode_code_point:
            return "invalid unicode code point";
        case Syntax::control_character_while_parsing_string:
            return "control character (\\u0000-\\u001F) found while parsing a string";
        case Syntax::key_must_be_a_string:
            return "key must be a string";
        case Syntax::lone_leading_surrogate_in_hex_escape:
            return "lone leading surrogate in hex escape";
        case Syntax::trailing_comma:
            return "trailing comma";
        case Syntax::trailing_characters:
            return "trailing characters";
        case Syntax::unexpected_end_of_hex_escape:
            return "unexpected end of hex escape";
        case Syntax::recursion_limit_exceeded:
            return "recursion limit exceeded";
    }
    // Every listed enumerator returns above, so this is reached only for a value outside them.
    return "invalid JSON";
}

std::string describe(const Number& number) {
    // The union member read is the one that kind names. Floats use the bare exponent, so a double
    // of 1e16 is described as "floating point `1e16`" and 50.0 as "floating point `50.0`".
    switch (number.kind) {
        case Number::Kind::unsigned_integer:
            return fmt::format("integer `{}`", number.u);
        case Number::Kind::signed_integer:
            return fmt::format("integer `{}`", number.i);
        case Number::Kind::floating:
            break;
    }
    std::string text = "floating point `";
    append_float(text, number.f, ExponentSign::bare);
    text.push_back('`');
    return text;
}

std::string describe_string(std::string_view text) {
    // Quoted with the usual escapes, so that a message stays one readable line.
    std::string out = "string \"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\0':
                out.append("\\0");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    out.append(fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(c)));
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::string describe_bool(bool value) {
    return value ? "boolean `true`" : "boolean `false`";
}

// found comes from the describe functions or the found_* names, and expected from the expected_*
// functions, giving for example "invalid type: integer `5`, expected struct Point".
std::string invalid_type(std::string_view found, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", found, expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
    return fmt::format("invalid value: {}, expected {}", found, expected);
}

// count is the number of elements met, as in "invalid length 3, expected 2 elements in sequence".
std::string invalid_length(std::uint64_t count, std::string_view expected) {
    return fmt::format("invalid length {}, expected {}", count, expected);
}

std::string missing_field(std::string_view name) {
    return fmt::format("missing field `{}`", name);
}

std::string duplicate_field(std::string_view name) {
    return fmt::format("duplicate field `{}`", name);
}

// One word is named alone and two are joined by "or". More are listed after "one of" and separated
// by commas, as in `a`, `b`, `c`.
std::string unknown_variant(std::string_view word, std::span<const std::string_view> words) {
    std::string text = fmt::format("unknown variant `{}`, expected ", word);
    if (words.size() == 1) return text + fmt::format("`{}`", words[0]);
    if (words.size() == 2) return text + fmt::format("`{}` or `{}`", words[0], words[1]);
    text.append("one of ");
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text.append(", ");
        text.append(fmt::format("`{}`", words[i]));
    }
    return text;
}

std::string expected_struct(std::string_view record) {
    return fmt::format("struct {}", record);
}

std::string expected_struct_variant(std::string_view union_name, std::string_view word) {
    // The word is shown in upper camel form after the union's name: union State with word in_game
    // gives "struct variant State::InGame".
    return fmt::format("struct variant {}::{}", union_name, upper_camel(word));
}

std::string expected_tagged_enum(std::string_view union_name) {
    return fmt::format("internally tagged enum {}", union_name);
}

// The plural is used unless count is 1: "array with 1 element", "array with 3 elements".
std::string expected_with_elements(std::string_view what, std::size_t count) {
    return fmt::format("{} with {} element{}", what, count, count == 1 ? "" : "s");
}

std::string expected_in_sequence(std::size_t count) {
    return fmt::format("{} element{} in sequence", count, count == 1 ? "" : "s");
}

std::string expected_variant_index(std::size_t count) {
    return fmt::format("variant index 0 <= i < {}", count);
}

std::string upper_camel(std::string_view word) {
    std::string name;
    bool start = true;
    for (const char c : word) {
        // Each underscore is dropped and raises the next ASCII lowercase letter, and other bytes
        // stay as they are: "v_2" gives "V2" and "_a" gives "A".
        if (c == '_') {
            start = true;
            continue;
        }
        name.push_back(start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        start = false;
    }
    return name;
}

}  // namespace tavik::json::detail
