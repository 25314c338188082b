#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "json/detail/number.hpp"

namespace tavik::json::detail {

// The faults of the text itself, each with its fixed message.
enum class Syntax : std::uint8_t {
    eof_while_parsing_list,
    eof_while_parsing_object,
    eof_while_parsing_string,
    eof_while_parsing_value,
    expected_colon,
    expected_list_comma_or_end,
    expected_object_comma_or_end,
    expected_some_ident,
    expected_some_value,
    invalid_escape,
    invalid_number,
    number_out_of_range,
    invalid_unicode_code_point,
    control_character_while_parsing_string,
    key_must_be_a_string,
    lone_leading_surrogate_in_hex_escape,
    trailing_comma,
    trailing_characters,
    unexpected_end_of_hex_escape,
    recursion_limit_exceeded,
};

std::string_view message_of(Syntax fault);

// How a value that was found is named in a message ("integer `5`", "string \"x\"", "map").
std::string describe(const Number& number);
std::string describe_string(std::string_view text);
inline constexpr std::string_view found_null = "null";
inline constexpr std::string_view found_sequence = "sequence";
inline constexpr std::string_view found_map = "map";
std::string describe_bool(bool value);

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::uint64_t count, std::string_view expected);
std::string missing_field(std::string_view name);
std::string duplicate_field(std::string_view name);
std::string unknown_variant(std::string_view word, std::span<const std::string_view> words);

// What was expected, for the messages above.
std::string expected_struct(std::string_view record);
std::string expected_struct_variant(std::string_view union_name, std::string_view word);
std::string expected_tagged_enum(std::string_view union_name);
std::string expected_with_elements(std::string_view what, std::size_t count);
std::string expected_in_sequence(std::size_t count);
std::string expected_variant_index(std::size_t count);
inline constexpr std::string_view expected_fewer_in_array = "fewer elements in array";

// A variant's name in messages: "in_game" becomes "InGame".
std::string upper_camel(std::string_view word);

}  // namespace tavik::json::detail
