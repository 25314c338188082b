#pragma once

#include "base/closing.hpp"
#include "market/account/client_settings.hpp"
#include "market/account/gate.hpp"
#include "market/account/http_client.hpp"
#include "market/account/vault.hpp"

#include <boost/asio/any_io_executor.hpp>

#include <memory>
#include <string>

namespace market::account {

// The service handle: the base address without trailing "/" and the one HTTPS client.
struct Server {
    std::string base;
    std::shared_ptr<const HttpClient> http;
};

// The account side of the Desk. The gate, the server and the vault are shared again so that a
// task outliving one command (the sign-in wait) can hold them by itself.
struct Account {
    ClientSettings settings;
    std::shared_ptr<Gate> gate;
    std::shared_ptr<const Server> server;
    std::shared_ptr<vault::Vault> vault;
    // The pool for calls that block: the credential store, the page opener, packing.
    boost::asio::any_io_executor blocking;
    // Begun by the shell when the window closes; the game files writer heeds it.
    std::shared_ptr<tavik::Closing> closing;
};

}  // namespace market::account
