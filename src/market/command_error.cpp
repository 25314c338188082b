/*
 * Converts desk and account failures into the CommandError that the page receives, and renders
 * that error's log line.
 */
#include "market/command_error.hpp"

#include "base/overloaded.hpp"

namespace market {

CommandError CommandError::from_desk(desk::DeskError error) {
    using desk::DeskError;
    // A Handoff failure counts as a game error with its error's text, an account failure goes
    // through from_account, and an Ask failure's string becomes a server error's detail unchanged.
    return std::visit(
        tavik::Overloaded{
            [](DeskError::Handoff& e) { return CommandError{CommandErrorKind::game, e.error.text()}; },
            [](DeskError::Account& e) { return from_account(std::move(e.error)); },
            [](DeskError::Ask& e) { return CommandError{CommandErrorKind::server, std::move(e.error)}; },
        },
        error.cause);
}

CommandError CommandError::from_account(account::AccountError error) {
    return {CommandErrorKind::account, error.text()};
}

std::string CommandError::text() const {
    switch (kind) {
        case CommandErrorKind::store: return "the price store could not be used: " + detail;
        case CommandErrorKind::catalog: return "the item catalog could not be read: " + detail;
        case CommandErrorKind::starting: return "the companion was still starting: " + detail;
        case CommandErrorKind::clock: return "the clock could not be read: " + detail;
        case CommandErrorKind::game: return "the game folder could not be written: " + detail;
        case CommandErrorKind::account: return "signing in to Tavik did not work: " + detail;
        case CommandErrorKind::server: return "Tavik's server did not answer: " + detail;
    }
    // Reached only for a kind value outside the named enumerators, which then shows the bare
    // detail.
    return detail;
}

}  // namespace market
