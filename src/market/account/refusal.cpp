/*
 * Turns a refusal's body into the sentence shown for it.
 */
#include "market/account/refusal.hpp"

#include "base/log.hpp"
#include "json/read.hpp"

namespace market::account {

std::string_view first_characters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Bytes of the form 10xxxxxx continue a character, and the loop stops at the lead byte of
        // character count+1: "aé b" with count 2 ends at byte 3, giving "aé".
        bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts_character && seen++ == count) break;
    }
    return text.substr(0, end);
}

std::string refusal_says(std::string_view body) {
    auto refusal = tavik::json::read_answer<Refusal>(body);
    if (refusal) return std::move(refusal->says);
    tavik::log::warn("market::account::client", "Tavik's server refused in a shape the companion does not know",
                     {{"error", refusal.error().text()}});
    return std::string(first_characters(body, 300));
}

}  // namespace market::account
