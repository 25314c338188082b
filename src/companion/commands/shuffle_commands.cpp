/*
 * Three shuffle commands, each building a ScreenQuestion for its view path and awaiting
 * fetch_screen on the Desk. The board sends no body; the profession and batch screens carry the
 * player's choices as a JSON body written from an ask record.
 */
#include "companion/commands/shuffle_commands.hpp"

#include "json/write.hpp"
#include "market/desk/fetch_screen.hpp"

namespace companion {

using namespace market::screens;

// Each question is named before it is awaited: GCC 12 copies a braced temporary in a co_await's
// arguments bit for bit.

CommandResult<ShuffleAnswer> shuffle_board(std::shared_ptr<market::desk::Desk> desk) {
    market::account::ScreenQuestion question{"/v1/views/shuffles", std::nullopt};
    co_return co_await market::desk::fetch_screen<ShuffleAnswer>(*desk, std::move(question));
}

CommandResult<ProfessionAnswer> shuffle_profession(std::shared_ptr<market::desk::Desk> desk,
                                                   Profession profession, ProfessionSort sort) {
    // Profession and sort travel together in one ProfessionAsk body, so the service gets both
    // choices in a single request.
    market::account::ScreenQuestion question{"/v1/views/profession",
                                             tavik::json::write(ProfessionAsk{profession, sort})};
    co_return co_await market::desk::fetch_screen<ProfessionAnswer>(*desk, std::move(question));
}

CommandResult<BatchAnswer> shuffle_batch(std::shared_ptr<market::desk::Desk> desk, std::string key,
                                         std::uint32_t crafts) {
    // The key is moved into the BatchAsk, and crafts is passed on unchecked, so any count, zero
    // included, reaches the service.
    market::account::ScreenQuestion question{"/v1/views/batch",
                                             tavik::json::write(BatchAsk{std::move(key), crafts})};
    co_return co_await market::desk::fetch_screen<BatchAnswer>(*desk, std::move(question));
}

}  // namespace companion
