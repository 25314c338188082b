#pragma once

#include "market/account/errors.hpp"
#include "market/desk/desk_error.hpp"

#include "json/declare.hpp"

#include <string>

namespace market {

// The kinds a command's failure can have, in the words the page reads. Only game, account and
// server occur today; the others are kept so the page's set of words stays whole.
enum class CommandErrorKind { store, catalog, starting, clock, game, account, server };
TAVIK_WORDS(CommandErrorKind, store, catalog, starting, clock, game, account, server)

// The one error every command answers the page with, written as {"kind", "detail"}.
struct CommandError {
    CommandErrorKind kind;
    std::string detail;

    static CommandError from_desk(desk::DeskError error);
    static CommandError from_account(account::AccountError error);
    static CommandError server(std::string detail) { return {CommandErrorKind::server, std::move(detail)}; }

    // The line the log shows: a lower-case phrase for the kind, then the detail.
    std::string text() const;
};
TAVIK_RECORD(CommandError, kind, detail)

}  // namespace market
