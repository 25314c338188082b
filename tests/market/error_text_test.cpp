/*
 * Checks the wording of account and desk errors and how each becomes a CommandError with a kind, a
 * detail and a text. An account error keeps its full text as the detail. A desk error is sorted
 * into the game, server or account kind, and each command text puts its own prefix before the
 * detail.
 */
#include "market/command_error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace market {
namespace {

using account::AccountError;
using account::ClientError;
using account::HttpError;
using account::SignInError;
using account::VaultError;

TEST(ErrorText, AccountErrorsReadAsWritten) {
    // A refused status shows its standard reason phrase, and 599, which has none, shows `<unknown
    // status code>`.
    const std::vector<std::pair<AccountError, std::string>> cases = {
        {{ClientError{ClientError::Build{HttpError{"bad agent"}}}},
         "the connection to Tavik's server could not be set up: bad agent"},
        {{ClientError{ClientError::Unreached{HttpError{"refused"}}}}, "Tavik's server could not be reached: refused"},
        {{ClientError{ClientError::Unread{HttpError{"cut"}}}}, "Tavik's server's answer could not be read: cut"},
        {{ClientError{ClientError::Refused{404, "gone"}}}, "Tavik's server refused (404 Not Found): gone"},
        {{ClientError{ClientError::Refused{409, "again"}}}, "Tavik's server refused (409 Conflict): again"},
        {{ClientError{ClientError::Refused{599, "odd"}}}, "Tavik's server refused (599 <unknown status code>): odd"},
        {{ClientError{ClientError::Shape{"missing field `tone`"}}},
         "Tavik's server answered in a shape the companion does not know: missing field `tone`"},
        {{VaultError{VaultError::Keychain{"locked"}}}, "the system's credential store could not be used: locked"},
        {{SignInError{SignInError::Random{"no entropy"}}}, "no random sign-in secret could be made: no entropy"},
        {{SignInError{SignInError::Loopback{"in use"}}}, "the companion could not wait for the browser: in use"},
        {{SignInError{SignInError::TimedOut{10}}}, "nobody finished signing in within 10 minutes"},
        {{AccountError::Browser{"no handler"}}, "the browser could not be opened: no handler"},
        {{AccountError::Answer{"a token of no length"}},
         "Tavik's server answered what the companion did not expect: a token of no length"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.text(), text);
        // from_account yields the account kind for every case here and uses the error's text
        // unchanged as the detail.
        auto command = CommandError::from_account(error);
        EXPECT_EQ(command.kind, CommandErrorKind::account);
        EXPECT_EQ(command.detail, text);
    }
}

TEST(ErrorText, DeskErrorsBecomeCommandErrors) {
    using desk::DeskError;
    // The expected text puts the error code's message after the path.
    account::GameWriteError write{"/games/Tavik_Data", std::make_error_code(std::errc::not_a_directory)};
    const std::string write_text = "/games/Tavik_Data could not be written for the game: Not a directory";

    struct Case {
        DeskError error;
        std::string desk_text;
        CommandErrorKind kind;
        std::string detail;
        std::string command_text;
    };
    // An Ask error's detail is only its inner message, without the prefix its desk text has, while
    // the other two keep the full desk text as the detail. An account error inside a desk error
    // reads exactly as it would alone.
    const std::vector<Case> cases = {
        {{DeskError::Handoff{write}}, write_text, CommandErrorKind::game, write_text,
         "the game folder could not be written: " + write_text},
        {{DeskError::Ask{"text too long"}}, "the question for Tavik's server could not be written: text too long",
         CommandErrorKind::server, "text too long", "Tavik's server did not answer: text too long"},
        {{DeskError::Account{AccountError{ClientError{ClientError::Unread{HttpError{"cut"}}}}}},
         "Tavik's server's answer could not be read: cut", CommandErrorKind::account,
         "Tavik's server's answer could not be read: cut",
         "signing in to Tavik did not work: Tavik's server's answer could not be read: cut"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.text(), c.desk_text);
        auto command = CommandError::from_desk(c.error);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.detail, c.detail);
        EXPECT_EQ(command.text(), c.command_text);
    }
}

}  // namespace
}  // namespace market
