#pragma once

#include "json/declare.hpp"
#include "market/account/errors.hpp"

#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace market::account {

struct Server;

// The body of the device exchange: the browser's code, the sign-in's verifier and the device name.
struct DeviceRequest {
    std::string code;
    std::string verifier;
    std::string device;
};
TAVIK_RECORD(DeviceRequest, code, verifier, device)

// The service's answer to a good exchange. Only the token is kept; the name goes into the log
// and the gate view.
struct DeviceAnswer {
    std::string token;
    std::string battletag;
    std::int64_t expires_at = 0;
};
TAVIK_RECORD(DeviceAnswer, token, battletag, expires_at)

// The service refused the sign-in itself (401 or 409), in its own words.
struct SignInRefused {
    std::string says;
};

using DeviceExchange = std::variant<DeviceAnswer, SignInRefused, ClientError>;

// Trades the browser's code and the verifier for a token: POST "/v1/auth/device" as JSON, without
// a bearer token, under the client's own time-out. The answer's body is wiped once read, since a
// good one holds the token.
boost::asio::awaitable<DeviceExchange> exchange_code(const Server& server, std::string code,
                                                     std::string_view verifier, std::string device);

}  // namespace market::account
