#pragma once

#include "json/write.hpp"
#include "support/desk_fixture.hpp"
#include "support/sample_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavik::testing {

// A command of the page that asks the service for one screen.
struct ScreenCommand {
    std::string command;
    // "POST" sends the ask as a JSON body, "GET" sends no body.
    std::string method;
    std::string path;
    // The arguments of the page's first call.
    std::string first_ask;
    // The stand-in's sample that answers every ask.
    std::string sample;
};

// Settlements as the page receives them.
inline std::string ok(std::string_view answer) {
    return R"({"ok":)" + std::string(answer) + "}";
}

inline std::string failed(std::string_view kind, std::string_view detail) {
    return R"({"err":{"kind":")" + std::string(kind) + R"(","detail":)" +
           json::write(std::string(detail)) + "}}";
}

// The service answered, but not in the command's record.
inline std::string unreadable(std::string_view reason) {
    return failed("account", "Tavik's server answered in a shape the companion does not know: " +
                                 std::string(reason));
}

// The shell refused an argument before the command ran.
inline std::string rejected(std::string_view command, std::string_view key,
                            std::string_view reason) {
    return R"({"err":)" +
           json::write("invalid args `" + std::string(key) + "` for command `" +
                       std::string(command) + "`: " + std::string(reason)) +
           "}";
}

inline const std::string kSignedOut = failed("server", "Sign in to Tavik to see the market.");

// The page's arguments and the body they must go out as.
struct AskCase {
    std::string arguments;
    std::string body;
};

// The page's asks made of every pair of words, one of each list, under these keys, as in
// {"keep":…,"detour":…}; each goes out as it stands.
inline std::vector<AskCase> every_pair(std::string_view first_key,
                                       const std::vector<std::string>& firsts,
                                       std::string_view second_key,
                                       const std::vector<std::string>& seconds) {
    std::vector<AskCase> asks;
    for (const auto& first : firsts) {
        for (const auto& second : seconds) {
            const auto ask = "{" + json::write(std::string(first_key)) + ":" + first + "," +
                             json::write(std::string(second_key)) + ":" + second + "}";
            asks.push_back({ask, ask});
        }
    }
    return asks;
}

// Arguments the shell refuses: the argument it names and why.
struct RejectCase {
    std::string arguments;
    std::string key;
    std::string reason;
};

// An answer of the service and the settlement the page must receive for it.
struct AnswerCase {
    std::string answer;
    std::string page;
};

// A screen command against the stand-in, through the windowless dispatcher; each test opens the
// Desk with the sign-in it needs.
class ScreenCommandFixture : public DeskFixture {
  protected:
    // The command called with the page's first ask.
    std::string call(const ScreenCommand& screen) {
        return invoke(screen.command, screen.first_ask);
    }

    // The one request of a call: the command's method and path, the token, and this body.
    void expect_request(const ScreenCommand& screen, const test::StandinRequest& request,
                        std::string_view body) {
        EXPECT_EQ(request.method, screen.method);
        EXPECT_EQ(request.target, screen.path);
        EXPECT_EQ(request.header("authorization"), "Bearer token-1");
        if (screen.method == "GET") {
            EXPECT_EQ(request.header("content-type"), std::nullopt);
        } else {
            EXPECT_EQ(request.header("content-type"), "application/json");
        }
        EXPECT_EQ(request.body, body);
    }

    // Each call sends one request with its body, and the sample comes back as it stands.
    void expect_asks(const ScreenCommand& screen, const std::vector<AskCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(screen.command + " " + c.arguments);
            standin.reset();
            EXPECT_EQ(invoke(screen.command, c.arguments), ok(sample(screen.sample)));
            const auto requests = standin.requests();
            ASSERT_EQ(requests.size(), 1u);
            expect_request(screen, requests[0], c.body);
        }
    }

    // Each call is refused by the shell, and nothing reaches the service.
    void expect_rejected(const ScreenCommand& screen, const std::vector<RejectCase>& cases) {
        const auto sent = standin.requests().size();
        for (const auto& c : cases) {
            EXPECT_EQ(invoke(screen.command, c.arguments),
                      rejected(screen.command, c.key, c.reason))
                << screen.command << " " << c.arguments;
        }
        EXPECT_EQ(standin.requests().size(), sent);
    }

    // Each answer of the service, to the first ask, reaches the page as its settlement.
    void expect_answers(const ScreenCommand& screen, const std::vector<AnswerCase>& cases) {
        for (const auto& c : cases) {
            standin.script(screen.method, screen.path, {.body = c.answer}, 1);
            EXPECT_EQ(call(screen), c.page) << screen.command << " " << c.answer;
        }
    }

    // Every class of status the service refuses with reaches the page as the server's error, and
    // the sign-in stays; a 401 ends the sign-in, and later calls ask nothing.
    void expect_status_classes(const ScreenCommand& screen) {
        struct Row {
            test::StandinAnswer answer;
            std::string detail;
            // One fragment for each warning logged, no more and no fewer.
            std::vector<std::string> warnings;
        };
        const std::string odd =
            "WARN market::account::client: Tavik's server refused in a shape the companion does "
            "not know";
        const std::string declined = "WARN market::account::gate: Tavik's server refused a screen";
        const std::string busy =
            R"({"kind":"busy","says":"Down for upkeep.","retry_after_seconds":30})";
        const std::string html = "<html>" + std::string(400, 'x') + "</html>";
        const std::string own = sample(screen.sample);
        const std::string teapot = R"({"kind":"teapot","says":"odd"})";
        const std::vector<Row> rows = {
            // Busy and not allowed: the service's sentence, quietly.
            {{.status = 503, .body = busy}, "Down for upkeep.", {}},
            {{.status = 500,
              .body = R"({"kind":"busy","says":"Down for upkeep.","retry_after_seconds":null})"},
             "Down for upkeep.",
             {}},
            {{.status = 504, .body = busy}, "Down for upkeep.", {}},
            {{.status = 503, .body = R"(["busy","Later.",null])"}, "Later.", {}},
            {{.status = 403, .body = R"({"kind":"not_allowed","says":"This realm is not yours."})"},
             "This realm is not yours.",
             {}},
            // A refusal in no known shape shows its first 300 characters.
            {{.status = 502, .body = "<html>" + std::string(1000, 'x')},
             "<html>" + std::string(294, 'x'),
             {odd}},
            {{.status = 429, .body = std::string(400, 'x')}, std::string(300, 'x'), {odd}},
            // Any other status is shown too, and logged with its status line.
            {{.status = 404, .body = R"({"kind":"not_found","says":"No such screen."})"},
             "No such screen.",
             {declined + R"( status="404 Not Found" says="No such screen.")"}},
            {{.status = 501, .body = R"({"kind":"broken","says":"Not built."})"},
             "Not built.",
             {declined + R"( status="501 Not Implemented")"}},
            {{.status = 409, .body = teapot},
             teapot,
             {odd + " error=\"unknown variant `teapot`", declined + R"( status="409 Conflict")"}},
            {{.status = 404, .body = html},
             html.substr(0, 300),
             {odd, declined + R"( status="404 Not Found")"}},
            // A 2xx other than 200 is a refusal, even when its body reads as the screen.
            {{.status = 201, .body = own},
             first_characters(own, 300),
             {odd, declined + R"( status="201 Created")"}},
            {{.status = 204, .body = ""},
             "",
             {odd + R"( error="EOF while parsing a value at line 1 column 0")",
              declined + R"( status="204 No Content" says="")"}},
            {{.act = test::StandinAnswer::Act::close},
             "Tavik's server cannot be reached. Check your internet connection; Tavik tries again "
             "by itself.",
             {"WARN market::account::gate: Tavik's server could not be reached for a screen"}},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(screen.command + " " + std::to_string(row.answer.status) + " " +
                         row.answer.body);
            standin.script(screen.method, screen.path, row.answer, 1);
            const auto logged = logs.lines().size();
            EXPECT_EQ(call(screen), failed("server", row.detail));
            expect_warnings(logged, row.warnings);
            EXPECT_NE(invoke("gate").find(R"("gate":"open")"), std::string::npos);
        }

        standin.script(screen.method, screen.path,
                       {.status = 401, .body = R"({"kind":"sign_in","says":"Who are you?"})"}, 1);
        EXPECT_EQ(call(screen), kSignedOut);
        EXPECT_FALSE(vault->token);
        EXPECT_NE(invoke("gate").find("Your sign-in has ended. Sign in again to go on."),
                  std::string::npos);
        standin.reset();
        EXPECT_EQ(call(screen), kSignedOut);
        EXPECT_TRUE(standin.requests().empty());
    }

  private:
    // The first `count` characters of a UTF-8 text, whose continuation bytes stay with them.
    static std::string first_characters(const std::string& text, std::size_t count) {
        std::size_t end = 0;
        for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
            ++end;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
        }
        return text.substr(0, end);
    }

    // The warnings logged since line `from`: one for each fragment, each holding its fragment.
    void expect_warnings(std::size_t from, const std::vector<std::string>& fragments) {
        std::vector<std::string> warned;
        const auto lines = logs.lines();
        std::copy_if(
            lines.begin() + from, lines.end(), std::back_inserter(warned),
            [](const std::string& line) { return line.find(" WARN ") != std::string::npos; });
        EXPECT_EQ(warned.size(), fragments.size());
        for (const auto& fragment : fragments) {
            EXPECT_TRUE(std::any_of(
                warned.begin(), warned.end(),
                [&](const std::string& line) { return line.find(fragment) != std::string::npos; }))
                << "no warning holds " << fragment;
        }
    }
};

}  // namespace tavik::testing
