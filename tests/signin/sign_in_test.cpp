// The browser sign-in from the start to the gate's new state, against the stand-in service, with
// the stub browser in the player's place and a vault in memory.
#include "market/account/sign_in.hpp"
#include "market/account/sign_out.hpp"
#include "market/desk/desk.hpp"
#include "market/desk/fetch_screen.hpp"
#include "market/desk/standing.hpp"
#include "signin/keyring.hpp"
#include "signin/log_lines.hpp"
#include "signin/run_coroutine.hpp"
#include "signin/stub_desktop.hpp"
#include "support/large_heads.hpp"
#include "support/memory_vault.hpp"
#include "support/standin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/json/parse.hpp>

#include <fmt/format.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace market::account {
namespace {

using namespace std::chrono_literals;
using tavik::test::Standin;
using tavik::test::StandinAnswer;

// Logged when a sign-out stops a pending wait. Tests wait for it as the sign that the cancellation
// has reached the gate.
constexpr const char* kCancelled =
    "INFO market::account::gate: the sign-in was cancelled, and the companion stopped waiting for "
    "the "
    "browser";
// Logged when a sign-in's result arrives after the gate has left "signing in"; that token is not
// kept.
constexpr const char* kMovedOn =
    "WARN market::account::gate: a sign-in finished after the companion had moved on, so it is not "
    "kept";
// Logged once a keep that finished too late has been undone by forgetting the token again.
constexpr const char* kForgottenAgain =
    "INFO market::account::gate: the sign-in that finished too late is forgotten on this PC again";

// Lowercase hex of the SHA-256 digest, always 64 characters, used to check that the page's
// challenge is the hash of the verifier sent in the exchange.
std::string sha256_hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    // "{:02x}" pads each byte to two digits, so 0x0a becomes "0a" and the 32 bytes give 64
    // characters.
    for (unsigned char byte : digest) hex += fmt::format("{:02x}", byte);
    return hex;
}

// The gate's state in a word or three, for comparing.
std::string describe(const SignInState& state) {
    // The note is optional; with one, this gives text such as "signed out: moved on".
    if (auto* out = std::get_if<SignedOut>(&state))
        return out->note ? "signed out: " + *out->note : "signed out";
    if (std::holds_alternative<SigningIn>(state)) return "signing in";
    // Whatever is neither SignedOut nor SigningIn is read as SignedIn.
    const auto& in = std::get<SignedIn>(state).sign_in;
    return fmt::format("signed in: {} {}", in.token->expose(), in.battletag);
}

// Gives empty text when the file cannot be read, which page() relies on while it waits for the
// stub browser to write.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

StandinAnswer json_answer(std::uint16_t status, std::string body) {
    StandinAnswer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = std::move(body);
    return answer;
}

class BrowserSignIn : public testing::Test {
  protected:
    void SetUp() override {
        // Removing the stub browser's notes means page() and the launch count see only this test's
        // launches.
        std::filesystem::remove(signin_test::stub_browser_log());
        // Tells the stub browser what to do with the page. Tests switch it to "deny", or to "" to
        // leave the page unanswered.
        setenv("TAVIK_STUB_BROWSER_PICK", "allow", 1);
        settings.server = standin.base();
        auto http = HttpClient::make(settings.user_agent, 15s);
        ASSERT_TRUE(http.ok());
        // The gate runs on the runtime's executor and starts signed out; a start while in any
        // other state changes nothing.
        account = Account{settings, std::make_shared<Gate>(runtime.executor(), SignedOut{}),
                          std::make_shared<const Server>(Server{standin.base(), std::move(*http)}),
                          vault};
    }
    // Unset here so that each test begins from SetUp's "allow".
    void TearDown() override { unsetenv("TAVIK_STUB_BROWSER_PICK"); }

    // Goes through snapshot_sign_in, so the read takes the gate's lock like any other reader.
    std::string gate() { return describe(runtime.run(snapshot_sign_in(*account.gate))); }

    // The gate's state once it is no longer "signing in" (or after the wait).
    std::string gate_after_sign_in(std::chrono::seconds wait = 20s) {
        // Polls every 20 ms. When the wait runs out, the result is still "signing in", which the
        // caller's comparison then reports.
        auto until = std::chrono::steady_clock::now() + wait;
        auto now = gate();
        while (now == "signing in" && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(20ms);
            now = gate();
        }
        return now;
    }

    // Takes the gate's lock so the forced state cannot interleave with the sign-in task's own
    // changes.
    void set_gate(SignInState state) {
        auto set = [&]() -> boost::asio::awaitable<bool> {
            auto guard = co_await account.gate->lock.acquire();
            account.gate->state = std::move(state);
            co_return true;
        };
        runtime.run(set());
    }

    // Returns the state just after starting. The wait, exchange and keep go on in the background.
    tavik::Result<SignInState, AccountError> start() {
        return runtime.run(start_sign_in(account, runtime.blocking()));
    }

    // The address the stub browser was given.
    std::string page() {
        // The stub browser's notes are a launch count line followed by the address it was given.
        // It writes them after being launched asynchronously, so this polls for up to 10 s and
        // gives "" if they never appear.
        for (auto waited = 0ms; waited < 10s; waited += 20ms) {
            std::istringstream notes(file_text(signin_test::stub_browser_log()));
            std::string count, address;
            if (std::getline(notes, count) && std::getline(notes, address)) return address;
            std::this_thread::sleep_for(20ms);
        }
        return "";
    }

    // Filters by target only, so every request the Standin server saw for the exchange is counted.
    std::vector<tavik::test::StandinRequest> exchanges() {
        std::vector<tavik::test::StandinRequest> found;
        for (auto& request : standin.requests()) {
            if (request.target == "/v1/auth/device") found.push_back(request);
        }
        return found;
    }

    // Declared before runtime, so the log capture outlives the runtime's workers while they shut
    // down.
    signin_test::LogLines log;
    signin_test::TestRuntime runtime;
    Standin standin;
    market::account::ClientSettings settings;
    std::shared_ptr<tavik::testing::MemoryVault> vault =
        std::make_shared<tavik::testing::MemoryVault>();
    Account account;
};

// The Standin server makes the token from the challenge: "standin-token-" plus the challenge's
// first 16 characters. The challenge is the last 64 characters of the page's address.
TEST_F(BrowserSignIn, ThroughTheBrowserToAKeptToken) {
    auto started = start();
    ASSERT_TRUE(started.ok()) << started.error().text();
    EXPECT_EQ(describe(*started), "signing in");
    EXPECT_EQ(gate_after_sign_in(), "signed in: standin-token-" +
                                        page().substr(page().size() - 64, 16) + " Standin#1234");

    auto address = page();
    auto prefix = standin.base() + "/auth/battlenet/start?port=";
    ASSERT_TRUE(address.starts_with(prefix)) << address;
    // 11 is the length of "&challenge=", so this takes everything after it.
    auto challenge = address.substr(address.find("&challenge=") + 11);
    ASSERT_EQ(challenge.size(), 64u);

    auto sent = exchanges();
    ASSERT_EQ(sent.size(), 1u);
    auto body = boost::json::parse(sent[0].body).as_object();
    std::string verifier(body.at("verifier").as_string());
    // The exchange body carries the code that the Standin server derived from the challenge,
    // together with the verifier and the device name.
    EXPECT_EQ(
        sent[0].body,
        fmt::format(R"({{"code":"standin-code-{}","verifier":"{}","device":"Tavik companion"}})",
                    challenge, verifier));
    EXPECT_EQ(sha256_hex(verifier), challenge);
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    // The exchange is sent without a bearer, since there is no sign-in yet.
    EXPECT_EQ(sent[0].header("Authorization"), std::nullopt);

    ASSERT_TRUE(vault->token);
    EXPECT_TRUE(vault->token->starts_with("standin-token-"));
    EXPECT_EQ(vault->battletag, "Standin#1234");
    EXPECT_TRUE(log.has("INFO market::account::gate: a sign-in with Battle.net starts"));
    EXPECT_TRUE(
        log.has("INFO market::account::gate: signed in, and the sign-in is kept on this PC "
                "battletag=Standin#1234"));
    // Neither the kept token nor the verifier may appear in any log line.
    EXPECT_FALSE(log.mentions(*vault->token));
    EXPECT_FALSE(log.mentions(verifier));
}

// With "deny", the browser returns access_denied. That reason becomes the note, and no exchange is
// made.
TEST_F(BrowserSignIn, ThePlayerRefusingInTheBrowserLeavesTheReason) {
    setenv("TAVIK_STUB_BROWSER_PICK", "deny", 1);
    ASSERT_TRUE(start().ok());
    EXPECT_EQ(gate_after_sign_in(), "signed out: The sign-in did not finish: access_denied");
    EXPECT_TRUE(
        log.has("WARN market::account::gate: Battle.net's sign-in was refused why=access_denied"));
    EXPECT_TRUE(exchanges().empty());
    EXPECT_FALSE(vault->token);
}

// The table fixes these rules. A 409 or 401 shows the server's own words, while other kinds get a
// status prefix. A 200 missing expires_at, with a non-integer or null field, or with an empty body
// is an unknown shape, but extra fields are ignored. Tokens with CR, LF, NUL or DEL, empty tokens,
// tokens that are only blanks or edged by blanks, and tokens with broken UTF-8 are refused. Inner
// tabs and spaces are kept. Broken bytes in the battletag become U+FFFD and are accepted.
TEST_F(BrowserSignIn, TheExchangesRefusalsAndFailuresBecomeTheNote) {
    struct Case {
        StandinAnswer answer;
        std::string gate;
    };
    // Rows are compared with starts_with, so shape alone matches an unknown-shape error of any
    // detail.
    const std::string shape =
        "signed out: Tavik's server answered in a shape the companion does not know: ";
    const std::string unsendable =
        shape + "the sign-in token holds a byte that a header value cannot carry";
    const std::string altered = shape + "the sign-in token came with bytes that are not UTF-8";
    const Case cases[] = {
        {json_answer(409, R"({"kind":"conflict","says":"That code was used already."})"),
         "signed out: That code was used already."},
        {json_answer(401, R"({"kind":"sign_in","says":"Sign in again."})"),
         "signed out: Sign in again."},
        {json_answer(403, R"({"kind":"not_allowed","says":"No."})"),
         "signed out: Tavik's server refused (403 Forbidden): No."},
        {json_answer(200, R"({"token":"t","battletag":"b"})"), shape},
        {json_answer(200, R"({"token":"t","battletag":"b","expires_at":1.5})"), shape},
        {json_answer(200, R"({"token":"t","battletag":null,"expires_at":1})"), shape},
        {json_answer(200, ""), shape},
        {json_answer(200, R"({"token":"t","battletag":"b","expires_at":1,"more":[1]})"),
         "signed in: t b"},
        // A token that could never be sent as a bearer is refused, not kept.
        {json_answer(200, R"({"token":"t\r\nX-Forged: 1","battletag":"b","expires_at":1})"),
         unsendable},
        {json_answer(200, R"({"token":"t\n","battletag":"b","expires_at":1})"), unsendable},
        {json_answer(200, R"({"token":"t\u0000u","battletag":"b","expires_at":1})"), unsendable},
        {json_answer(200, R"({"token":"t\u007f","battletag":"b","expires_at":1})"), unsendable},
        {json_answer(200, R"({"token":"t\tü","battletag":"b","expires_at":1})"),
         "signed in: t\tü b"},
        // An empty token, or one that its broken bytes' replacement changed, is not the one issued.
        {json_answer(200, R"({"token":"","battletag":"b","expires_at":1})"),
         shape + "the sign-in token is empty"},
        // HTTP trims blanks around a header value, so such a token would go out changed.
        {json_answer(200, R"({"token":" ","battletag":"b","expires_at":1})"),
         shape + "the sign-in token is only blanks"},
        {json_answer(200, R"({"token":" \t ","battletag":"b","expires_at":1})"),
         shape + "the sign-in token is only blanks"},
        {json_answer(200, R"({"token":" t","battletag":"b","expires_at":1})"),
         shape + "the sign-in token begins or ends with a blank"},
        {json_answer(200, R"({"token":"t\t","battletag":"b","expires_at":1})"),
         shape + "the sign-in token begins or ends with a blank"},
        {json_answer(200, R"({"token":"t u","battletag":"b","expires_at":1})"), "signed in: t u b"},
        {json_answer(200, "{\"token\":\"t\xFF\",\"battletag\":\"b\",\"expires_at\":1}"), altered},
        {json_answer(200, "{\"token\":\"t\xC3\",\"battletag\":\"b\",\"expires_at\":1}"), altered},
        // A U+FFFD that the service spelled is part of the token.
        {json_answer(200, "{\"token\":\"t\xEF\xBF\xBD\",\"battletag\":\"b\",\"expires_at\":1}"),
         "signed in: t\xEF\xBF\xBD b"},
        {json_answer(200, R"({"token":"t\uFFFD","battletag":"b","expires_at":1})"),
         "signed in: t\xEF\xBF\xBD b"},
        {json_answer(200, "{\"token\":\"t\",\"battletag\":\"b\xFF\",\"expires_at\":1}"),
         "signed in: t b\xEF\xBF\xBD"},
        {[] {
             StandinAnswer closed;
             closed.act = StandinAnswer::Act::close;
             return closed;
         }(),
         "signed out: Tavik's server could not be reached: "},
    };
    // Before each row, the script is reset and the account signed out, because a start while
    // signed in would change nothing.
    for (const auto& c : cases) {
        standin.reset();
        standin.script("POST", "/v1/auth/device", c.answer, 1);
        (void)runtime.run(sign_out(account, runtime.blocking()));
        ASSERT_TRUE(start().ok());
        auto ended = gate_after_sign_in();
        // The unreachable row ends with the platform's own words, hence the prefix match.
        EXPECT_TRUE(ended.starts_with(c.gate)) << ended << "\nfor " << c.answer.body;
        // The vault holds a token exactly when the row ends signed in.
        EXPECT_EQ(vault->token.has_value(), c.gate.starts_with("signed in")) << c.answer.body;
    }
    EXPECT_TRUE(
        log.has("WARN market::account::gate: Tavik's server refused the sign-in "
                "says=\"That code was used already.\""));
    EXPECT_TRUE(
        log.mentions("WARN market::account::gate: the sign-in could not be finished with "
                     "Tavik's server error="));
    EXPECT_TRUE(
        log.has("WARN market::account::gate: the sign-in could not be finished with Tavik's "
                "server error=\"Tavik's server answered in a shape the companion does not know: "
                "the sign-in token holds a byte that a header value cannot carry\""));
    // The forged header text never reaches the log, even inside an error.
    EXPECT_FALSE(log.mentions("X-Forged"));
}

// A head too large to read, in an interim answer, a 200 or a 401, is no answer, and so is a
// chunked body's trailer or chunk line too large; one just under is the answer.
TEST_F(BrowserSignIn, AnExchangeWhoseHeadIsTooLargeToReadIsNoAnswer) {
    // Each row from large_heads says whether its head is small enough to read. Readable rows must
    // give the base answer's outcome, and every other row must give the 64 KiB error.
    const auto token = json_answer(200, R"({"token":"t","battletag":"b","expires_at":1})");
    const auto refused = json_answer(401, R"({"kind":"sign_in","says":"Sign in again."})");
    const std::string unread =
        "signed out: Tavik's server could not be reached: the answer's head was larger than the "
        "64 KiB the companion reads";
    for (const auto& [answer, gate] :
         {std::pair<StandinAnswer, std::string>{token, "signed in: t b"},
          std::pair<StandinAnswer, std::string>{refused, "signed out: Sign in again."}}) {
        for (const auto& row : tavik::test::large_heads(answer)) {
            SCOPED_TRACE(row.what);
            standin.reset();
            standin.script("POST", "/v1/auth/device", row.answer, 1);
            (void)runtime.run(sign_out(account, runtime.blocking()));
            ASSERT_TRUE(start().ok());
            EXPECT_EQ(gate_after_sign_in(), row.read ? gate : unread);
        }
    }
}

// A keep that fails does not undo the sign-in: the gate stays signed in for this run, and the
// failure is only logged.
TEST_F(BrowserSignIn, AStoreThatRefusesLeavesThePlayerSignedInForThisRun) {
    vault->failure = "the keyring is locked";
    ASSERT_TRUE(start().ok());
    EXPECT_TRUE(gate_after_sign_in().starts_with("signed in: standin-token-"));
    EXPECT_TRUE(
        log.has("WARN market::account::gate: signed in for now, but the sign-in could not be kept "
                "on this PC error=\"the system's credential store could not be used: the keyring "
                "is locked\""));
}

TEST_F(BrowserSignIn, AStartWhileSigningInOrSignedInChangesNothing) {
    // An empty pick leaves the first sign-in waiting, so the second start finds the gate signing
    // in.
    setenv("TAVIK_STUB_BROWSER_PICK", "", 1);
    ASSERT_TRUE(start().ok());
    auto again = start();
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(describe(*again), "signing in");
    // The first browser's notes, then a moment for a second browser to show if one was started.
    auto address = page();
    // Gives a second launch time to show up in the notes before they are compared.
    std::this_thread::sleep_for(200ms);
    // A count of 1 and one address mean the second start opened no browser.
    EXPECT_EQ(file_text(signin_test::stub_browser_log()), "1\n" + address + "\n");

    // A start while already signed in returns the current state unchanged.
    set_gate(SignedIn{market::account::SignIn{tavik::make_secret("kept"), "Me#1"}});
    auto signed_in = start();
    ASSERT_TRUE(signed_in.ok());
    EXPECT_EQ(describe(*signed_in), "signed in: kept Me#1");
}

TEST_F(BrowserSignIn, CancellingStopsTheWaitAndClosesTheListener) {
    setenv("TAVIK_STUB_BROWSER_PICK", "", 1);
    // Put in place so the test can show that the sign-out forgets what was kept before.
    vault->token = "old";
    ASSERT_TRUE(start().ok());
    auto address = page();
    // Takes the port from between "port=" and the first '&'; for
    // "...start?port=41234&challenge=..." that is 41234.
    auto port = static_cast<std::uint16_t>(std::stoi(
        address.substr(address.find("port=") + 5, address.find('&') - address.find("port=") - 5)));

    ASSERT_TRUE(runtime.run(sign_out(account, runtime.blocking())).ok());
    EXPECT_EQ(gate(), "signed out");
    EXPECT_FALSE(vault->token);
    EXPECT_TRUE(log.has(kCancelled));
    EXPECT_TRUE(log.has(
        "INFO market::account::gate: signed out: the sign-in kept on this PC is forgotten"));

    // The browser's late return finds nothing listening. A connection made while the listener was
    // still closing is taken or reset; only a hang of the close keeps it from being refused.
    boost::asio::io_context io;
    boost::system::error_code refused;
    // Each attempt uses a new socket. Connections made while the listener is still closing may be
    // taken or reset, so only a refusal ends the loop, within 60 s.
    for (auto waited = 0ms; waited < 60s; waited += 20ms) {
        boost::asio::ip::tcp::socket late(io);
        late.connect({boost::asio::ip::address_v4::loopback(), port}, refused);
        if (refused == boost::asio::error::connection_refused) break;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(refused, boost::asio::error::connection_refused);
    EXPECT_EQ(gate(), "signed out");
    // The stopped task wrote nothing more.
    EXPECT_FALSE(log.mentions("did not finish"));
    EXPECT_FALSE(log.mentions("left unfinished"));
    EXPECT_FALSE(log.has(kMovedOn));
}

// The exchange's answer is held back 1500 ms, and the sign-out comes once the exchange has been
// seen. Sleeping 2500 ms lets the late answer arrive, and it must be dropped quietly: no keep, no
// kMovedOn, no "signed in".
TEST_F(BrowserSignIn, SigningOutDuringTheExchangeKeepsNothing) {
    auto slow = json_answer(200, R"({"token":"late","battletag":"b","expires_at":1})");
    slow.delay = 1500ms;
    standin.script("POST", "/v1/auth/device", slow, 1);
    ASSERT_TRUE(start().ok());
    for (auto waited = 0ms; exchanges().empty() && waited < 10s; waited += 20ms) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(runtime.run(sign_out(account, runtime.blocking())).ok());
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(gate(), "signed out");
    EXPECT_FALSE(vault->token);
    EXPECT_FALSE(log.has(kMovedOn));
    EXPECT_FALSE(log.mentions("signed in"));
}

TEST_F(BrowserSignIn, ASignInNobodyFinishesRunsOutWithItsWindow) {
    setenv("TAVIK_STUB_BROWSER_PICK", "", 1);
    // One second of window shows as "0 minutes" in the note.
    account.settings.sign_in_window = 1s;
    ASSERT_TRUE(start().ok());
    EXPECT_EQ(gate_after_sign_in(),
              "signed out: The sign-in did not finish: nobody finished signing in "
              "within 0 minutes");
    EXPECT_TRUE(
        log.has("WARN market::account::gate: the sign-in did not finish error=\"nobody finished "
                "signing in within 0 minutes\""));
    // The browser was given the page, and is done writing before the test's folder goes.
    EXPECT_TRUE(page().starts_with(standin.base())) << page();
}

TEST_F(BrowserSignIn, APageThatCannotBeOpenedLeavesItsReasonAsTheNote) {
    // The base address has a scheme nothing opens, so launching the browser fails inside start
    // itself.
    account.server =
        std::make_shared<const Server>(Server{"tavik-nothing-opens-this:", account.server->http});
    auto started = start();
    ASSERT_FALSE(started.ok());
    auto text = started.error().text();
    EXPECT_TRUE(text.starts_with("the browser could not be opened: ")) << text;
    // The start's error and the gate's note carry the same text.
    EXPECT_EQ(gate(), "signed out: " + text);
    EXPECT_TRUE(
        log.has("WARN market::account::gate: the sign-in could not start error=\"" + text + "\""));
}

TEST_F(BrowserSignIn, SigningOutTwiceAndWithAStoreThatRefuses) {
    vault->token = "old";
    // Signing out twice logs "signing out" each time. The second finds nothing kept.
    ASSERT_TRUE(runtime.run(sign_out(account, runtime.blocking())).ok());
    ASSERT_TRUE(runtime.run(sign_out(account, runtime.blocking())).ok());
    EXPECT_EQ(log.count("INFO market::account::gate: signing out"), 2u);
    EXPECT_TRUE(log.has("INFO market::account::gate: signed out: no sign-in was kept on this PC"));

    vault->failure = "the keyring is locked";
    set_gate(SignedIn{market::account::SignIn{tavik::make_secret("t"), "b"}});
    // With a refusing store, the sign-out reports the store's error, yet the gate still ends
    // signed out and no request reaches the server.
    auto refused = runtime.run(sign_out(account, runtime.blocking()));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text(),
              "the system's credential store could not be used: the keyring is locked");
    EXPECT_EQ(gate(), "signed out");
    EXPECT_TRUE(standin.requests().empty());
}

// The keeping of a sign-in's token against a credential store that stalls, as a keyring does
// while it waits on an unlock prompt, and against a gate that moves on meanwhile.
class KeepingSignIn : public BrowserSignIn {
  protected:
    void TearDown() override {
        // Releases any stall first, so no coroutine stays blocked in the store while the fixture
        // is torn down.
        vault->release_stalls();
        BrowserSignIn::TearDown();
    }

    // Starts a sign-in and returns once its token stalls in the store's keep.
    void start_with_stalled_keep() {
        // The stall is installed before start, so the sign-in's keep blocks in it.
        // wait_for_arrival reports that the keep has reached it.
        vault->keep_stall = std::make_shared<tavik::testing::Stall>();
        ASSERT_TRUE(start().ok());
        ASSERT_TRUE(vault->keep_stall->wait_for_arrival());
    }

    // Runs the coroutine on the runtime without waiting for it.
    template <class T>
    std::future<T> spawn(boost::asio::awaitable<T> task) {
        // The promise is shared with the coroutine, which keeps it alive after this returns. The
        // coroutine runs detached on its own strand, so the test can go on while it is blocked.
        auto promise = std::make_shared<std::promise<T>>();
        auto future = promise->get_future();
        auto body = [promise, task = std::move(task)]() mutable -> boost::asio::awaitable<void> {
            auto value = co_await std::move(task);
            promise->set_value(std::move(value));
        };
        boost::asio::co_spawn(boost::asio::make_strand(runtime.io), std::move(body),
                              boost::asio::detached);
        return future;
    }

    // The gate's state, or "held" when its lock is not free within a few seconds.
    std::string gate_at_once() {
        auto snapshot = spawn(snapshot_sign_in(*account.gate));
        // Five seconds is ample for a free lock, so "held" means a stalled write is holding the
        // gate's lock.
        if (snapshot.wait_for(5s) != std::future_status::ready) return "held";
        return describe(snapshot.get());
    }

    // Returns once every write to the store that has begun is over, with its check against the
    // gate and its undoing.
    void wait_for_writers() {
        auto take = [&]() -> boost::asio::awaitable<bool> {
            // Acquiring the keeping lock waits behind every writer that holds it. The guard is
            // released when the coroutine ends.
            auto keeping = co_await account.gate->keeping.acquire();
            co_return true;
        };
        runtime.run(take());
    }

    // The store's writes by kind: "keep" or "forget".
    std::vector<std::string> write_kinds(std::size_t from = 0) {
        std::vector<std::string> kinds;
        auto writes = vault->writes();
        // Each record begins with its kind and a space; from skips records left by earlier rows.
        for (auto i = from; i < writes.size(); ++i) kinds.push_back(writes[i].substr(0, writes[i].find(' ')));
        return kinds;
    }
};

TEST_F(KeepingSignIn, NeitherTheGateNorASignOutWaitsForAStalledKeep) {
    ASSERT_NO_FATAL_FAILURE(start_with_stalled_keep());
    // The stalled keep does not hold the gate's lock, so the gate still answers at once.
    EXPECT_EQ(gate_at_once(), "signing in");
    auto signed_out = spawn(sign_out(account, runtime.blocking()));
    ASSERT_TRUE(log.wait_for(kCancelled));
    EXPECT_EQ(gate_at_once(), "signed out");
    // The gate is already signed out, yet the sign-out itself has not finished: it waits behind
    // the stalled keep.
    EXPECT_EQ(signed_out.wait_for(0s), std::future_status::timeout);

    vault->keep_stall->release();
    ASSERT_TRUE(signed_out.get().ok());
    // The stopped sign-in forgot its own token before the sign-out's forgetting.
    EXPECT_FALSE(vault->token);
    // The stalled keep goes first, then the stopped sign-in's own undoing, then the sign-out's
    // forget, which finds nothing kept.
    EXPECT_THAT(write_kinds(), ::testing::ElementsAre("keep", "forget", "forget"));
    EXPECT_TRUE(log.has(kForgottenAgain));
    EXPECT_TRUE(log.has("INFO market::account::gate: signed out: no sign-in was kept on this PC"));
    EXPECT_FALSE(log.has(kMovedOn));
    EXPECT_EQ(gate(), "signed out");
}

TEST_F(KeepingSignIn, AKeepThatEndsAfterTheGateMovedOnIsUndone) {
    struct Case {
        std::optional<std::string> failure;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {std::nullopt, {"keep", "forget"}},
        // Nothing was kept, so nothing is forgotten.
        {"the keyring is locked", {"keep"}},
    };
    for (const auto& c : cases) {
        // The failure is cleared so the sign-out that resets the store between rows succeeds; only
        // then is the row's failure set.
        vault->failure.reset();
        (void)runtime.run(sign_out(account, runtime.blocking()));
        vault->failure = c.failure;
        log.clear();
        // Counts the records from earlier rows, so only this row's writes are compared.
        auto before = vault->writes().size();

        ASSERT_NO_FATAL_FAILURE(start_with_stalled_keep());
        ASSERT_EQ(gate_at_once(), "signing in");
        // The gate moves on without stopping the task, as when a second sign-in fails.
        set_gate(SignedOut{"moved on"});
        vault->keep_stall->release();
        ASSERT_TRUE(log.wait_for(kMovedOn));
        wait_for_writers();
        EXPECT_EQ(write_kinds(before), c.writes) << c.failure.value_or("");
        EXPECT_FALSE(vault->token);
        // The undoing message appears only when the keep succeeded and there was something to
        // forget.
        EXPECT_EQ(log.has(kForgottenAgain), !c.failure);
        EXPECT_EQ(gate(), "signed out: moved on");
    }
}

TEST_F(KeepingSignIn, ASignInOvertakenBeforeItsKeepLeavesTheOtherOnesTokenKept) {
    vault->token = "older";
    vault->battletag = "Me#1";
    // Another sign-in is keeping its token while this one starts.
    std::optional<tavik::AsyncLock::Guard> keeping;
    // Held in an optional so that reset releases the lock at a chosen point, after the gate has
    // been set to the other sign-in.
    keeping.emplace(runtime.run(account.gate->keeping.acquire()));
    ASSERT_TRUE(start().ok());
    set_gate(SignedIn{market::account::SignIn{tavik::make_secret("older"), "Me#1"}});
    keeping.reset();

    ASSERT_TRUE(log.wait_for(kMovedOn));
    wait_for_writers();
    // The exchange happened, but the gate had moved on before the keep, so the store is never
    // written and keeps "older".
    EXPECT_EQ(exchanges().size(), 1u);
    EXPECT_FALSE(log.mentions("could not be finished"));
    EXPECT_TRUE(vault->writes().empty());
    EXPECT_EQ(vault->token, "older");
    EXPECT_EQ(gate(), "signed in: older Me#1");
}

TEST_F(KeepingSignIn, AStoppedSignInsUndoingNeverForgetsTheNextOnesToken) {
    ASSERT_NO_FATAL_FAILURE(start_with_stalled_keep());
    auto signed_out = spawn(sign_out(account, runtime.blocking()));
    ASSERT_TRUE(log.wait_for(kCancelled));
    // The next sign-in's keep waits its turn behind the stopped one's.
    ASSERT_TRUE(start().ok());
    vault->keep_stall->release();
    ASSERT_TRUE(signed_out.get().ok());

    auto signed_in = gate_after_sign_in();
    wait_for_writers();
    ASSERT_TRUE(vault->token);
    EXPECT_EQ(signed_in, "signed in: " + *vault->token + " Standin#1234");
    // The undoing and the sign-out's forget both come before the new keep, so the new token
    // survives.
    EXPECT_THAT(write_kinds(), ::testing::ElementsAre("keep", "forget", "forget", "keep"));
    // The two keeps' records differ, so they kept different tokens.
    EXPECT_NE(vault->writes().front(), vault->writes().back());
}

TEST_F(KeepingSignIn, ANewerSignInKeptWhileARefusedOneIsForgottenStaysKept) {
    const std::string moved_on =
        "WARN market::account::gate: the gate moved on while Tavik's server answered, so that "
        "answer is not kept";
    // end_sign_in takes only the account, so the blocking executor is set on it here.
    account.blocking = runtime.blocking();
    auto refused = tavik::make_secret("refused");
    vault->token = "refused";
    set_gate(SignedIn{market::account::SignIn{refused, "Me#1"}});
    vault->forget_stall = std::make_shared<tavik::testing::Stall>();
    // Two screens refused with 401 for the same sign-in.
    auto first = spawn(end_sign_in(account, refused));
    auto second = spawn(end_sign_in(account, refused));
    ASSERT_TRUE(vault->forget_stall->wait_for_arrival());

    // The player signs in again meanwhile: the new token's keep waits for the forget.
    set_gate(SignedOut{});
    ASSERT_TRUE(start().ok());
    for (auto waited = 0ms; exchanges().empty() && waited < 10s; waited += 20ms) {
        std::this_thread::sleep_for(20ms);
    }
    // Gives the new sign-in time to reach its keep, which must wait behind the stalled forget
    // without holding the gate.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(gate_at_once(), "signing in");
    vault->forget_stall->release();

    ASSERT_TRUE(first.get().ok());
    ASSERT_TRUE(second.get().ok());
    auto signed_in = gate_after_sign_in();
    wait_for_writers();
    ASSERT_TRUE(vault->token);
    EXPECT_NE(*vault->token, "refused");
    EXPECT_EQ(signed_in, "signed in: " + *vault->token + " Standin#1234");
    // One forget and one keep, with the forget first, so the newer token is what remains.
    EXPECT_THAT(write_kinds(), ::testing::ElementsAre("forget", "keep"));
    // Both end_sign_in calls see the gate changed since they began and log that their answer is
    // not kept.
    EXPECT_EQ(log.count(moved_on), 2u);
}

// A random source that always fails, passed in place of the default source.
tavik::Result<tavik::Done, std::string> broken_random(std::span<unsigned char>) {
    return tavik::fail(std::string("no entropy"));
}

// The listener is bound to loopback, and the page is the base, "/auth/battlenet/start", the
// listener's port and the SHA-256 hex of the verifier.
TEST(PrepareSignIn, BuildsThePageFromTheBaseTheListenersPortAndTheChallenge) {
    signin_test::TestRuntime runtime;
    auto prepared = prepare_sign_in(runtime.executor(), "https://tavik.example/x");
    ASSERT_TRUE(prepared.ok());
    auto local = prepared->listener.local_endpoint();
    EXPECT_EQ(local.address(), boost::asio::ip::address_v4::loopback());
    EXPECT_EQ(prepared->page,
              fmt::format("https://tavik.example/x/auth/battlenet/start?port={}&challenge={}",
                          local.port(), sha256_hex(prepared->verifier->expose())));
}

TEST(PrepareSignIn, AFailingRandomSourceMakesNoSignIn) {
    signin_test::TestRuntime runtime;
    auto prepared = prepare_sign_in(runtime.executor(), "https://tavik.example", broken_random);
    ASSERT_FALSE(prepared.ok());
    // The source's own message is appended to the error text.
    EXPECT_EQ(prepared.error().text(), "no random sign-in secret could be made: no entropy");
}

// The same road with the desktop's real credential store: vault.test.sh runs it inside the
// keyring it starts, and again inside one whose daemon the tests end and start again.
class SignInOnKeyring : public BrowserSignIn {
  protected:
    explicit SignInOnKeyring(std::string setting) : setting_(std::move(setting)) {}

    void SetUp() override {
        const char* setting = std::getenv("TAVIK_VAULT_SETTING");
        // Runs only under the matching TAVIK_VAULT_SETTING and is skipped under any other value or
        // none.
        if (!setting || setting != setting_) {
            GTEST_SKIP() << "needs the \"" << setting_ << "\" setting of vault.test.sh";
        }
        BrowserSignIn::SetUp();
        // The system vault replaces the memory one. Forgetting first clears a sign-in left by an
        // earlier test; its result is ignored.
        account.vault = vault::system_vault(10s);
        (void)account.vault->forget_sign_in();
    }

    // The desk of the program's next start, which reads the sign-in kept in the keyring.
    std::shared_ptr<market::desk::Desk> next_start() {
        market::desk::AppConfig config;
        config.client = settings;
        // A new Desk with its own system vault reads the keyring afresh, as the next start of the
        // program would.
        auto desk =
            market::desk::Desk::open(config, runtime.executor(), runtime.blocking(),
                                     std::make_shared<tavik::Closing>(), vault::system_vault(10s));
        EXPECT_TRUE(desk.ok());
        // A failed open has already been reported by EXPECT_TRUE, and the caller's ASSERT_TRUE on
        // nullptr stops the test.
        return desk.ok() ? *desk : nullptr;
    }

    std::string gate_of(const market::desk::Desk& desk) {
        return describe(runtime.run(snapshot_sign_in(*desk.account.gate)));
    }

    // What secret-tool prints for the kept sign-in; the tests expect "" when nothing is kept.
    std::string kept() { return signin_test::tool_output(signin_test::kLookUpKept); }

  private:
    std::string setting_;
};

class KeptSignInOnKeyring : public SignInOnKeyring {
  protected:
    KeptSignInOnKeyring() : SignInOnKeyring("keyring") {}
};

TEST_F(KeptSignInOnKeyring, ARestartStartsSignedInWithoutARequest) {
    ASSERT_TRUE(start().ok());
    auto signed_in = gate_after_sign_in();
    ASSERT_TRUE(signed_in.starts_with("signed in: standin-token-")) << signed_in;
    auto asked = standin.requests().size();

    auto desk = next_start();
    ASSERT_TRUE(desk);
    EXPECT_EQ(gate_of(*desk), signed_in);
    // The request count is unchanged, so reading the kept sign-in at start sends nothing to the
    // server.
    EXPECT_EQ(standin.requests().size(), asked);

    ASSERT_TRUE(runtime.run(sign_out(desk->account, runtime.blocking())).ok());
    auto again = next_start();
    ASSERT_TRUE(again);
    EXPECT_EQ(gate_of(*again), "signed out");
}

// A kept token that no request could carry is no sign-in: the door shows the note, the token stays
// in the store, and the next sign-in replaces it.
TEST_F(KeptSignInOnKeyring, AKeptTokenThatCannotBeSentShowsTheDoorUntilASignInReplacesIt) {
    // Three unsendable tokens: one with a CR, one that is only blanks, and one of 2000 characters,
    // which is over the store's 1280.
    const std::string too_long(2000, 'a');
    for (const std::string& token : {std::string("T0K\r"), std::string("   "), too_long}) {
        if (token == too_long) {
            // Keeping refuses it; another hand may still have put it there.
            ASSERT_TRUE(account.vault->forget_sign_in().ok());
            // printf '%s' stores the token without a trailing newline, so kept() compares equal.
            signin_test::tool_output("printf '%s' '" + token +
                                     "' | secret-tool store --label=long service Tavik user companion");
        } else {
            ASSERT_TRUE(account.vault->keep_sign_in(token, "Kept#1").ok());
        }
        auto desk = next_start();
        ASSERT_TRUE(desk);
        EXPECT_EQ(gate_of(*desk), std::string("signed out: ") + market::desk::kKeptSignInUnread);
        // The unreadable token is left in the store untouched.
        EXPECT_EQ(kept(), token);
    }
    const std::string unread =
        "WARN market::account::gate: the sign-in kept on this PC could not be read error=\"the "
        "system's credential store could not be used: the kept sign-in ";
    EXPECT_TRUE(log.has(unread + "holds a byte that a header value cannot carry\""));
    EXPECT_TRUE(log.has(unread + "is only blanks\""));
    EXPECT_TRUE(log.has(unread + "is longer than the 1280 characters the credential store keeps\""));
    EXPECT_TRUE(standin.requests().empty());

    ASSERT_TRUE(start().ok());
    auto signed_in = gate_after_sign_in();
    ASSERT_TRUE(signed_in.starts_with("signed in: standin-token-")) << signed_in;
    // The new sign-in's token has replaced the unsendable one in the store.
    EXPECT_EQ("signed in: " + kept() + " Standin#1234", signed_in);
}

// The keyring's daemon dies and a new one comes up on the same keyring while the companion runs:
// a 401 still forgets the kept sign-in, through the new daemon, and the gate signs out.
class KeptSignInOnRestartedKeyring : public SignInOnKeyring {
  protected:
    KeptSignInOnRestartedKeyring() : SignInOnKeyring("restart") {}
};

TEST_F(KeptSignInOnRestartedKeyring, ARefusalForgetsTheSignInThroughTheNewDaemon) {
    ASSERT_TRUE(start().ok());
    ASSERT_TRUE(gate_after_sign_in().starts_with("signed in: standin-token-"));
    auto desk = next_start();
    ASSERT_TRUE(desk);
    ASSERT_TRUE(gate_of(*desk).starts_with("signed in: standin-token-"));

    // Both calls return assertion results, so a failure shows the daemon's reason.
    ASSERT_TRUE(signin_test::stop_keyring());
    ASSERT_TRUE(signin_test::start_keyring());
    // The kept sign-in survives the daemon's restart because the keyring is the same.
    ASSERT_NE(kept(), "");
    standin.script("GET", "/v1/views/standing",
                   json_answer(401, R"({"kind":"sign_in","says":"Sign in again."})"), 1);
    // The 401 makes the screen fail. The gate ends the sign-in, and it is forgotten through the
    // new daemon.
    auto standing = runtime.run(market::desk::standing_screen(*desk));
    ASSERT_FALSE(standing.ok());
    EXPECT_EQ(standing.error().text(),
              market::CommandError::server(market::desk::kSignInToSee).text());
    EXPECT_EQ(gate_of(*desk), std::string("signed out: ") + kSignInEnded);
    EXPECT_EQ(kept(), "");
    EXPECT_TRUE(log.has("INFO market::account::gate: the ended sign-in is forgotten on this PC"));
}

}  // namespace
}  // namespace market::account
