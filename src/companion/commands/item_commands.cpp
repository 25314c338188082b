/*
 * Two commands that each build a key question for a fixed tooltip or item view path and return
 * fetch_screen's result from the shared Desk as it comes.
 */
#include "companion/commands/item_commands.hpp"

#include "market/desk/fetch_screen.hpp"
#include "market/screens/item_key_ask.hpp"

namespace companion {

CommandResult<market::screens::TooltipAnswer> item_tooltip(std::shared_ptr<market::desk::Desk> desk,
                                                           std::string key) {
    // The desk pointer and key are copied into the coroutine frame, so the Desk stays alive across
    // the await.
    co_return co_await market::desk::fetch_screen<market::screens::TooltipAnswer>(
        *desk, market::screens::key_ask("/v1/views/tooltip", key));
}

CommandResult<market::screens::ItemAnswer> item_page(std::shared_ptr<market::desk::Desk> desk,
                                                     std::string key) {
    co_return co_await market::desk::fetch_screen<market::screens::ItemAnswer>(
        *desk, market::screens::key_ask("/v1/views/item", key));
}

}  // namespace companion
