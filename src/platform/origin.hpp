#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The origin of an absolute address, "scheme://host" with ":port" when one is given, scheme and
// host in lower case; nothing for an address without a host (about:blank, data:, a bad address).
std::optional<std::string> origin_of(std::string_view address);

}  // namespace platform
