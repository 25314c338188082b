/*
 * Gives GameWriteError its text and busy test, and makes GameWriteHeld values into error codes of
 * one category. A GameWriteError's source can then be compared against them directly.
 */
#include "market/account/game_write_error.hpp"

namespace market::account {
namespace {

class HeldCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "game files"; }
    std::string message(int value) const override {
        switch (static_cast<GameWriteHeld>(value)) {
            case GameWriteHeld::busy:
                return "another copy of the Tavik companion is writing the game files; try again "
                       "in a moment";
            case GameWriteHeld::closing:
                return "the companion closed before the write";
        }
        // A value outside the enum falls past the switch to this text, since static_cast lets it
        // through.
        return "the write was held back";
    }
};

const HeldCategory kHeld;

}  // namespace

std::string GameWriteError::text() const {
    return path + " could not be written for the game: " + source.message();
}

bool GameWriteError::busy() const {
    // Compares through the code make_error_code builds, matching category and value, so a system
    // error with value 1 is never busy.
    return source == GameWriteHeld::busy;
}

std::error_code make_error_code(GameWriteHeld held) {
    return {static_cast<int>(held), kHeld};
}

}  // namespace market::account
