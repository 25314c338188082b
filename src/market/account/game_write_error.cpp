#include "market/account/game_write_error.hpp"

namespace market::account {

std::string GameWriteError::text() const {
    return path + " could not be written for the game: " + source.message();
}

}  // namespace market::account
