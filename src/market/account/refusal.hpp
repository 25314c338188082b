#pragma once

#include <string>
#include <string_view>

namespace market::account {

// The sentence of a refusal's body: the `says` of a `Refusal`, else (logged) the body's first 300
// characters. Never fails.
std::string refusal_says(std::string_view body);

}  // namespace market::account
