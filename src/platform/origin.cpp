#include "platform/origin.hpp"

#include <boost/url/parse.hpp>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::optional<std::string> origin_of(std::string_view address) {
    auto parsed = boost::urls::parse_uri(address);
    if (!parsed || !parsed->has_authority() || parsed->encoded_host().empty()) return std::nullopt;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of string sums here.
    auto origin = lower(parsed->scheme());
    origin += "://";
    origin += lower(parsed->encoded_host());
    if (parsed->has_port()) {
        origin += ':';
        origin += parsed->port();
    }
    return origin;
}

}  // namespace platform
