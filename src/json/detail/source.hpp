#pragma once

#include <cstdint>

namespace tavik::json::detail {

// Where a typed reader takes its values from, which decides the few rules that differ:
// - text: straight from a JSON text, every fault with its position;
// - content: from a union's members, read again from the text checked whole (numbered tags
//   allowed), or from a word's object held in a tree;
// - value: from a command's parsed arguments (keys sorted and once, an empty object is no unit,
//   a record's array too long wants "fewer elements in array").
enum class Mode : std::uint8_t { text, content, value };

// What kind of JSON value stands at a reader's place.
enum class Shape : std::uint8_t { null, boolean, number, string, array, object, other };

}  // namespace tavik::json::detail
