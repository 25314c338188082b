// item_page and item_tooltip ask the service the same way: by key, with the token.

#include "market/account/errors.hpp"
#include "support/screen_command_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik::testing {
namespace {

using ScreenRequest = ScreenCommandFixture;

// Each ScreenCommand tells the fixture which command the page calls, the request it must become,
// its first expected body, and the sample used as the answer.
const ScreenCommand kItemPage{.command = "item_page",
                              .method = "POST",
                              .path = "/v1/views/item",
                              .first_ask = R"({"key":"item:14047"})",
                              .sample = "item"};
const ScreenCommand kTooltip{.command = "item_tooltip",
                             .method = "POST",
                             .path = "/v1/views/tooltip",
                             .first_ask = R"({"key":"item:14047"})",
                             .sample = "tooltip"};
// Every test below runs over both screens, so each rule holds for both.
const ScreenCommand kScreens[] = {kItemPage, kTooltip};

// The key goes out exactly as the page gave it, escaped as a JSON text.
TEST_F(ScreenRequest, AsksByKeyWithTheToken) {
    // The keys cover an empty string, quotes, a backslash, control characters, non-ASCII text,
    // DEL, and 300 characters.
    std::vector<AskCase> cases;
    for (const std::string& arguments :
         {std::string(R"({"key":"item:14047"})"), std::string(R"({"key":""})"),
          std::string("{\"key\":\" a\\\"b\\\\c\\u0001\\n\\t/é\x7f \"}"),
          R"({"key":")" + std::string(300, 'x') + R"("})"}) {
        // The same text serves as the page's arguments and as the body the request must carry,
        // since it holds only the key.
        cases.push_back({arguments, arguments});
    }
    open();
    for (const auto& screen : kScreens) expect_asks(screen, cases);
}

TEST_F(ScreenRequest, NotSignedInAsksNothing) {
    open(std::nullopt);
    // With no token, both screens settle as signed out and nothing is sent.
    for (const auto& screen : kScreens) EXPECT_EQ(call(screen), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ScreenRequest, KeyMustBeText) {
    open();
    for (const auto& screen : kScreens) {
        // A missing key, a number and null are each rejected and named by the argument key.
        expect_rejected(
            screen, {
                        {"{}", "key", "command " + screen.command + " missing required key key"},
                        {R"({"key":5})", "key", "invalid type: integer `5`, expected a string"},
                        {R"({"key":null})", "key", "invalid type: null, expected a string"},
                    });
    }
}

// A 401 on either screen ends the sign-in, and neither asks anything after it.
TEST_F(ScreenRequest, RefusalsBecomeServerErrorsAndAnUnknownSignInEndsIt) {
    for (const auto& screen : kScreens) {
        open();
        // After the status checks the sign-in is gone, so both screens answer signed out without a
        // request. The next pass's open signs in again.
        expect_status_classes(screen);
        for (const auto& again : kScreens) EXPECT_EQ(call(again), kSignedOut);
        EXPECT_TRUE(standin.requests().empty());
    }
}

// When the vault cannot forget the token after a 401, the call fails with the vault's keychain
// error as an account error.
TEST_F(ScreenRequest, UnknownSignInThatCannotBeForgotten) {
    const market::account::AccountError error{market::account::VaultError{
        market::account::VaultError::Keychain{"the keyring is locked"}}};
    for (const auto& screen : kScreens) {
        open();
        vault->failure = "the keyring is locked";
        standin.script("POST", screen.path,
                       {.status = 401, .body = R"({"kind":"sign_in","says":"Who are you?"})"}, 1);
        EXPECT_EQ(call(screen), failed("account", error.text()));
        // Cleared so the next screen's pass starts with a working vault.
        vault->failure.reset();
    }
}

TEST_F(ScreenRequest, AnAnswerCutShortCannotBeRead) {
    open();
    for (const auto& screen : kScreens) {
        standin.script("POST", screen.path,
                       {.body = sample("item.short"), .act = test::StandinAnswer::Act::cut}, 1);
        EXPECT_TRUE(call(screen).starts_with(
            R"({"err":{"kind":"account","detail":"Tavik's server's answer could not be read: )"));
    }
}

}  // namespace
}  // namespace tavik::testing
