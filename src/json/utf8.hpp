#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavik::json {

// The text with every invalid UTF-8 sequence replaced by U+FFFD, one replacement for each maximal
// subpart of a broken sequence (the rule of the Unicode standard, as HTTP bodies are decoded).
std::string lossy_utf8(std::string_view bytes);
// The same for bytes that are done with: bytes that are UTF-8 already are handed on as they are,
// without a copy; others are freed once decoded.
std::string lossy_utf8(std::string&& bytes);
// The size in bytes of `lossy_utf8(bytes)`, found without making it.
std::size_t lossy_utf8_size(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// Appends one code point (below U+110000, no surrogate) in UTF-8.
void append_utf8(std::string& out, std::uint32_t code_point);

}  // namespace tavik::json
