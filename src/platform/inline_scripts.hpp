#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The CSP source forms ('sha256-…') of the inline scripts of an HTML text: each <script> element
// without a src attribute, hashed over its text exactly as written.
std::vector<std::string> inline_script_hashes(std::string_view html);

}  // namespace platform
