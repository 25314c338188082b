#pragma once

#include "base/result.hpp"
#include "market/account/errors.hpp"
#include "market/account/upload_reply.hpp"

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <string>
#include <string_view>

namespace market::account {

struct Account;

// The path of one upload: the id is one percent-encoded path segment, so no id the service sends
// can reach another path, a query or the headers.
std::string upload_path(std::string_view upload);

// Asks how one upload stands, with the client's own time-out.
boost::asio::awaitable<tavik::Result<ProgressReply, AccountError>> ask_upload(
    const Account& account, std::string upload);

// Sends one packed saved file (one Zstandard frame) and nothing else about it.
boost::asio::awaitable<tavik::Result<UploadReply, AccountError>> send_upload(
    const Account& account, std::string packed, std::chrono::milliseconds timeout);

}  // namespace market::account
