/*
 * Market board and item list commands: each builds a ScreenQuestion for its view path, awaits
 * fetch_screen on the Desk and returns that result unchanged.
 */
#include "companion/commands/market_commands.hpp"

#include "json/write.hpp"
#include "market/desk/fetch_screen.hpp"

namespace companion {

using namespace market::screens;

CommandResult<MarketAnswer> market_board(std::shared_ptr<market::desk::Desk> desk) {
    // Named first: GCC 12 copies a braced temporary in a co_await's arguments bit for bit.
    market::account::ScreenQuestion question{"/v1/views/market", std::nullopt};
    co_return co_await market::desk::fetch_screen<MarketAnswer>(*desk, std::move(question));
}

CommandResult<ItemListAnswer> item_list(std::shared_ptr<market::desk::Desk> desk, ItemSort sort,
                                        std::string asked) {
    // The list sends its sort and search text as one JSON body written from ItemListAsk, while the
    // board above sends no body at all.
    market::account::ScreenQuestion question{
        "/v1/views/items", tavik::json::write(ItemListAsk{sort, std::move(asked)})};
    co_return co_await market::desk::fetch_screen<ItemListAnswer>(*desk, std::move(question));
}

}  // namespace companion
