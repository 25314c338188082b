#pragma once

#include <optional>
#include <string_view>

namespace market::account {

// Why a sign-in token could not go out as a request's bearer exactly as it is, if it could not:
// a byte that a header value cannot carry, or blanks, which HTTP trims around a header value. Said
// of the token ("is only blanks"). A new token from the service and a token kept on this PC are
// held to it alike: either would otherwise fail, or go out changed, on every request.
std::optional<std::string_view> unsendable_token(std::string_view token);

}  // namespace market::account
