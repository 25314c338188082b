#pragma once

#include "service.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

namespace standin {

// Serves one connection, request after request, until either side closes it.
boost::asio::awaitable<void> serve(boost::asio::ip::tcp::socket socket, Service& service);
boost::asio::awaitable<void> serve_tls(boost::asio::ip::tcp::socket socket,
                                       boost::asio::ssl::context& tls, Service& service);

}  // namespace standin
