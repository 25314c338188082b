// market_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>
#include <thread>

#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using MarketBoardCommand = ScreenCommandFixture;

// The board is fetched with a GET to its view path, and sample names the canonical board text the
// page should receive.
const ScreenCommand kMarket{.command = "market_board",
                            .method = "GET",
                            .path = "/v1/views/market",
                            .first_ask = "{}",
                            .sample = "market"};

TEST_F(MarketBoardCommand, AsksWithAPlainGetAndTheBoardComesBack) {
    open();
    // The command reads no argument, so whatever the page passes is not looked at.
    expect_asks(kMarket, {{"{}", ""}, {R"({"sort":7})", ""}, {"null", ""}});
}

TEST_F(MarketBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    const auto empty = sample("market.empty");
    const std::string_view head = R"({"kind":"empty","empty":)";
    // state is the inner empty object of the sample, with the head prefix and the final brace cut
    // off. The sample must therefore begin with exactly that prefix and end in one brace with no
    // newline. The cases below use state to rebuild the same answer in other layouts.
    const std::string state = empty.substr(head.size(), empty.size() - head.size() - 1);
    open();
    // The doubled sample shows that the column counts from the first trailing character: with a
    // 60-character sample the error is at column 61. A numbered tag inside fastest is taken (1
    // reads as none), but at the answer's own tag it is refused at column 9, where the 0 stands.
    expect_answers(
        kMarket,
        {
            {test_file("market_board/answers/market.noncanonical.json"), ok(sample("market"))},
            // The tag last, and a member of the other variant that is never read.
            {R"({"board":7,"empty":)" + state + R"(,"kind":"empty"})", ok(empty)},
            {R"(["empty",)" + state + "]\n", ok(empty)},
            {R"({"kind":"ready","board":{"tiles":[],"fastest":{"kind":1,"says":"Nothing sold yet."},"scans":[]}})",
             ok(R"({"kind":"ready","board":{"tiles":[],"fastest":{"kind":"none","says":"Nothing sold yet."},"scans":[]}})")},
            {empty + empty, unreadable("trailing characters at line 1 column " +
                                       std::to_string(empty.size() + 1))},
            {R"({"kind":0,"empty":)" + state + "}",
             unreadable(
                 "invalid type: integer `0`, expected variant identifier at line 1 column 9")},
            {R"({"kind":"ready","board":{"tiles":[],"fastest":{"kind":"none","says":null},"scans":[]}})",
             unreadable("invalid type: null, expected a string")},
            {"null", unreadable("invalid type: null, expected internally tagged enum MarketAnswer "
                                "at line 1 column 4")},
        });
}

TEST_F(MarketBoardCommand, TheBoardAfterAnInterimContinueIsTheAnswer) {
    open();
    // The final body comes after an interim 100 answer, and the call must skip past it to return
    // the board.
    test::StandinAnswer continued{.body = sample("market"), .interim = {100}};
    standin.script("GET", "/v1/views/market", continued, 1);
    EXPECT_EQ(call(kMarket), ok(sample("market")));
}

TEST_F(MarketBoardCommand, WithoutASignInTheServiceIsNotAsked) {
    open(std::nullopt);
    EXPECT_EQ(call(kMarket), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
    // The call stops before any account gate log line is written.
    EXPECT_TRUE(logs.with("market::account::gate").empty());
}

TEST_F(MarketBoardCommand, RefusalsAndTheEndOfASignIn) {
    open();
    expect_status_classes(kMarket);
}

TEST_F(MarketBoardCommand, CallsSideBySideEachGetTheirWholeAnswer) {
    open();
    test::StandinAnswer slow{.body = sample("market"), .delay = std::chrono::milliseconds(300)};
    // The 300 ms delay keeps both answers pending together. The answer is scripted for two
    // requests, so each call is served on its own. Both results must equal the full sample, and
    // exactly two requests must arrive.
    standin.script("GET", "/v1/views/market", slow, 2);
    std::string first;
    std::string second;
    std::thread other([&] { first = call(kMarket); });
    second = call(kMarket);
    other.join();
    EXPECT_EQ(first, ok(sample("market")));
    EXPECT_EQ(second, first);
    EXPECT_EQ(standin.requests().size(), 2u);
}

}  // namespace
}  // namespace tavik::testing
