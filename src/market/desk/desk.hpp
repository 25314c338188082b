#pragma once

#include "base/broadcast.hpp"
#include "base/result.hpp"
#include "market/desk/app_config.hpp"
#include "market/account/account.hpp"
#include "market/desk/desk_error.hpp"

#include <boost/asio/any_io_executor.hpp>

#include <memory>
#include <string_view>

namespace market::desk {

// What travels on the market-change feed: the house's news changed since the last look.
enum class MarketChange { Newer };

inline std::string_view change_text(MarketChange) { return "Newer"; }

using ChangeFeed = tavik::Broadcast<MarketChange>;

inline constexpr std::size_t kFeedRoom = 16;
inline constexpr const char* kKeptSignInUnread =
    "The sign-in kept on this PC could not be read. Sign in again to go on.";

// The one shared state of the running program; after opening only the gate and the feed change.
class Desk {
public:
    AppConfig config;
    account::Account account;
    ChangeFeed::Sender changes;

    // Builds the client, trims the base and loads the kept sign-in for the gate's first state.
    // Fails only when the HTTPS client cannot be built.
    static tavik::Result<std::shared_ptr<Desk>, DeskError> open(AppConfig config,
                                                               boost::asio::any_io_executor executor,
                                                               boost::asio::any_io_executor blocking,
                                                               std::shared_ptr<tavik::Closing> closing,
                                                               std::shared_ptr<account::vault::Vault> vault);
};

// The service's base address: the setting with every trailing "/" removed.
std::string trim_base(std::string server);

}  // namespace market::desk
