#pragma once

#include <string>
#include <string_view>

#include "json/declare.hpp"
#include "market/account/ask_screen.hpp"

namespace market::screens {

// The request body of a screen asked by an item's key alone.
struct KeyAsk {
    // Exactly as the page passed it: neither trimmed nor checked.
    std::string key;
};
TAVIK_RECORD(KeyAsk, key)

// The POST of `path` with the body {"key":K}. The writer appends to memory and cannot fail, so
// there is no request-writing error to give.
account::ScreenQuestion key_ask(std::string_view path, std::string_view key);

}  // namespace market::screens
