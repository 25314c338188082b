#pragma once

#include "base/result.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <string>

// Hands a web address to the desktop's default browser.
namespace market::account::browser {

// Opens `address` unchanged through the desktop's handler of its scheme, started directly with
// the address as one argument (no shell). Runs on the blocking pool and returns once the handler
// has been started, not when the browser closes. Fails with the desktop's own words.
boost::asio::awaitable<tavik::Result<tavik::Done, std::string>> open_page(
    boost::asio::any_io_executor pool, std::string address);

}  // namespace market::account::browser
