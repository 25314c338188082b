/*
 * Builds a screen question whose body is the key, wrapped in KeyAsk and written as JSON.
 */
#include "market/screens/item_key_ask.hpp"

#include "json/write.hpp"

namespace market::screens {

account::ScreenQuestion key_ask(std::string_view path, std::string_view key) {
    return {.path = std::string(path), .body = tavik::json::write(KeyAsk{std::string(key)})};
}

}  // namespace market::screens
