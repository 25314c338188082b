#include "market/account/bearer_token.hpp"

#include "market/account/http_client.hpp"

namespace market::account {
namespace {

constexpr std::string_view kBlanks = " \t";

}  // namespace

std::optional<std::string_view> unsendable_token(std::string_view token) {
    if (!fits_header_value(token)) return "holds a byte that a header value cannot carry";
    // An empty token goes out as it is: there is nothing to trim.
    if (token.empty()) return std::nullopt;
    if (token.find_first_not_of(kBlanks) == std::string_view::npos) return "is only blanks";
    if (kBlanks.find(token.front()) != std::string_view::npos ||
        kBlanks.find(token.back()) != std::string_view::npos) {
        return "begins or ends with a blank";
    }
    return std::nullopt;
}

}  // namespace market::account
