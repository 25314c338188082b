#pragma once

#include <string>

namespace platform::gtk {

// A development build opens the development server's page, which holds inline scripts of its own
// (the live-reload preamble). The policy admits exactly those: it gains the hashes of the inline
// scripts the server's page holds at start. When the server cannot be read, the policy stays as
// it is and a warning says why.
std::string dev_page_policy(const std::string& address, const std::string& policy);

}  // namespace platform::gtk
