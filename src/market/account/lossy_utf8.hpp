#pragma once

#include <string>
#include <string_view>

namespace market::account {

// Reads bytes as UTF-8, putting U+FFFD in place of each maximal ill-formed part, so that an
// answer with a stray byte is still read whole.
std::string lossy_utf8(std::string_view bytes);

}  // namespace market::account
