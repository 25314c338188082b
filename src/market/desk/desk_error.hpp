#pragma once

#include "market/account/errors.hpp"
#include "market/account/game_write_error.hpp"

#include <string>
#include <variant>

namespace market::desk {

// The failure of one of the Desk's operations.
struct DeskError {
    struct Handoff {
        account::GameWriteError error;
    };
    struct Account {
        account::AccountError error;
    };
    // A request body that the JSON writer refused; holds the writer's own text.
    struct Ask {
        std::string error;
    };
    std::variant<Handoff, Account, Ask> cause;

    std::string text() const;
};

}  // namespace market::desk
