#pragma once

#include "json/declare.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace market::account {

enum class RefusalKind { sign_in, not_allowed, too_many, too_large, unreadable, busy, not_found, conflict, broken };
TAVIK_WORDS(RefusalKind, sign_in, not_allowed, too_many, too_large, unreadable, busy, not_found, conflict, broken)

// The body of every refusal of the service.
struct Refusal {
    RefusalKind kind = RefusalKind::broken;
    std::string says;
    std::optional<std::uint64_t> retry_after_seconds;
};
TAVIK_RECORD(Refusal, kind, says, retry_after_seconds)

// The sentence of a refusal's body: the `says` of a `Refusal`, else (logged) the body's first 300
// characters. Never fails.
std::string refusal_says(std::string_view body);

// The first `count` characters of a UTF-8 text, never cut inside a character.
std::string_view first_characters(std::string_view text, std::size_t count);

}  // namespace market::account
