#include "service_desk.hpp"

#include "market/account/errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace items_test {
namespace {

using tavik::test::StandinAnswer;

struct Screen {
    std::string_view command;
    std::string_view path;
};
constexpr Screen kScreens[] = {{"item_page", "/v1/views/item"},
                               {"item_tooltip", "/v1/views/tooltip"}};

// The key goes out exactly as the page gave it, escaped as a JSON text: one POST with the bearer
// token.
TEST(ScreenRequest, AsksByKeyWithTheToken) {
    struct Case {
        std::string key;
        std::string body;
    };
    const Case cases[] = {
        {"item:14047", R"({"key":"item:14047"})"},
        {"", R"({"key":""})"},
        {" a\"b\\c\x01\n\t/é\x7f ", "{\"key\":\" a\\\"b\\\\c\\u0001\\n\\t/é\x7f \"}"},
        {std::string(300, 'x'), R"({"key":")" + std::string(300, 'x') + R"("})"},
    };
    for (const auto& screen : kScreens) {
        ServiceDesk desk;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(screen.command) + " " + c.key);
            desk.service().reset();
            desk.call(screen.command, c.key);
            const auto requests = desk.service().requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].method, "POST");
            EXPECT_EQ(requests[0].target, screen.path);
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
            EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + std::string(kToken));
            EXPECT_EQ(requests[0].body, c.body);
        }
    }
}

TEST(ScreenRequest, NotSignedInAsksNothing) {
    ServiceDesk desk(false);
    for (const auto& screen : kScreens) {
        EXPECT_EQ(shown(desk.call(screen.command, "item:14047")),
                  "server: Sign in to Tavik to see the market.");
    }
    EXPECT_TRUE(desk.service().requests().empty());
}

// The shell refuses a call without a text key before the body starts.
TEST(ScreenRequest, KeyMustBeText) {
    ServiceDesk desk;
    for (const auto& screen : kScreens) {
        for (const auto* arguments : {"{}", R"({"key":5})", R"({"key":null})"}) {
            SCOPED_TRACE(arguments);
            EXPECT_TRUE(shown(desk.call_with(screen.command, arguments)).starts_with("rejected: "));
        }
    }
    EXPECT_TRUE(desk.service().requests().empty());
}

TEST(ScreenRequest, RefusalsBecomeServerErrorsWithTheServiceSentence) {
    struct Case {
        std::uint16_t status;
        std::string body;
        std::string shown;
    };
    const Case cases[] = {
        {403, R"({"kind":"not_allowed","says":"This realm is not yours."})",
         "server: This realm is not yours."},
        {429, R"({"kind":"too_many","says":"Slow down.","retry_after_seconds":30})",
         "server: Slow down."},
        {500, R"({"kind":"broken","says":"Something broke."})", "server: Something broke."},
        {502, R"({"kind":"broken","says":"Bad gateway."})", "server: Bad gateway."},
        {503, R"({"kind":"busy","says":"Down for upkeep."})", "server: Down for upkeep."},
        {504, R"({"kind":"busy","says":"Too slow."})", "server: Too slow."},
        {404, R"({"kind":"not_found","says":"No such screen."})", "server: No such screen."},
        {501, R"({"kind":"broken","says":"Not built."})", "server: Not built."},
        {409, "not a refusal", "server: not a refusal"},
        // A 2xx other than 200 is a refusal too, even when its body reads as the screen.
        {201, sample("item.unknown"), "server: " + sample("item.unknown")},
        {204, "", "server: "},
    };
    for (const auto& screen : kScreens) {
        ServiceDesk desk;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(screen.command) + " " + std::to_string(c.status));
            desk.answer(screen.path, c.body, c.status);
            EXPECT_EQ(shown(desk.call(screen.command, "item:14047")), c.shown);
        }
    }
}

// A 401 ends the sign-in: the refusal's sentence stays in the log, and later calls ask nothing.
TEST(ScreenRequest, UnknownSignInEndsIt) {
    for (const auto& screen : kScreens) {
        ServiceDesk desk;
        desk.answer(screen.path, R"({"kind":"sign_in","says":"Who are you?"})", 401);
        EXPECT_EQ(shown(desk.call(screen.command, "item:14047")),
                  "server: Sign in to Tavik to see the market.");
        EXPECT_FALSE(desk.vault().token.has_value());
        desk.service().reset();
        for (const auto& again : kScreens) {
            EXPECT_EQ(shown(desk.call(again.command, "item:14047")),
                      "server: Sign in to Tavik to see the market.");
        }
        EXPECT_TRUE(desk.service().requests().empty());
    }
}

TEST(ScreenRequest, UnknownSignInThatCannotBeForgotten) {
    for (const auto& screen : kScreens) {
        ServiceDesk desk;
        desk.vault().failure = "the keyring is locked";
        desk.answer(screen.path, R"({"kind":"sign_in","says":"Who are you?"})", 401);
        const market::account::AccountError error{market::account::VaultError{
            market::account::VaultError::Keychain{"the keyring is locked"}}};
        EXPECT_EQ(shown(desk.call(screen.command, "item:14047")), "account: " + error.text());
    }
}

TEST(ScreenRequest, NoAnswerAndAnUnreadBody) {
    for (const auto& screen : kScreens) {
        ServiceDesk desk;
        StandinAnswer closed;
        closed.act = StandinAnswer::Act::close;
        desk.service().script("POST", screen.path, closed, 1);
        EXPECT_EQ(
            shown(desk.call(screen.command, "item:14047")),
            "server: Tavik's server cannot be reached. Check your internet connection; Tavik tries "
            "again by itself.");

        StandinAnswer cut;
        cut.body = sample("item.short");
        cut.act = StandinAnswer::Act::cut;
        desk.service().script("POST", screen.path, cut, 1);
        EXPECT_TRUE(shown(desk.call(screen.command, "item:14047"))
                        .starts_with("account: Tavik's server's answer could not be read: "));
    }
}

}  // namespace
}  // namespace items_test
