#pragma once

#include "market/account/errors.hpp"

#include <string>
#include <system_error>
#include <variant>

namespace market::account {

// The failure of packing a saved file, and of an outbox round.
struct PackError {
    struct Account {
        AccountError error;
    };
    // The saved file could not be opened or read; the round tries it again later.
    struct Read {
        std::string path;
        std::error_code source;
    };
    // The compressor's own name for its failure.
    struct Pack {
        std::string source;
    };
    // The packing job ended without a result.
    struct Stopped {
        std::string source;
    };
    // The moment to wait until lies beyond what the clock can hold.
    struct Clock {};
    std::variant<Account, Read, Pack, Stopped, Clock> cause;

    std::string text() const;
};

}  // namespace market::account
