/*
 * Tests the loopback endpoint the browser comes back to after sign-in, from parsing one request up
 * to a whole wait over real sockets. judge_request sorts raw request bytes into a code, a refusal,
 * or nothing. reply_to turns each outcome into a fixed HTTP page. wait_for_return accepts
 * connections until one carries a code or a refusal, and answers every other request with the 404
 * page. Browser plays the browser on its own thread, using a new connection for each request,
 * while the WaitForReturn fixture's TestRuntime blocks on the wait coroutine and LogLines captures
 * the warnings each test checks.
 */
#include "market/account/callback.hpp"
#include "signin/log_lines.hpp"
#include "signin/run_coroutine.hpp"

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <future>
#include <thread>

namespace market::account::sign_in {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

// Content-Length must equal the body's bytes, since reply_to is compared byte for byte. The body
// here counts to 72: "Signed in to Tavik. You can close this tab and go back to the companion." is
// 72 characters.
constexpr const char* kSignedIn =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 72\r\n"
    "Cache-Control: no-store\r\nConnection: close\r\n\r\n"
    "Signed in to Tavik. You can close this tab and go back to the companion.";
// The body "Tavik's sign-in did not finish. Go back to the companion to see why." is 68 bytes,
// matching its Content-Length.
constexpr const char* kRefused =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 68\r\n"
    "Cache-Control: no-store\r\nConnection: close\r\n\r\n"
    "Tavik's sign-in did not finish. Go back to the companion to see why.";
// "Nothing is here." is 16 bytes; this page is what every request other than the sign-in's return
// receives.
constexpr const char* kNothing =
    "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 16\r\n"
    "Cache-Control: no-store\r\nConnection: close\r\n\r\nNothing is here.";
// Logged once for each request that is not the sign-in's return;
// AnswersOtherRequestsAndWaitsForTheCode expects it exactly twice.
constexpr const char* kSomethingElse =
    "WARN market::account::sign_in: the browser asked the companion for something else while it "
    "waited for the sign-in";

// "code:…", "refused:…" or "other", for comparing in tables.
std::string kind_of(const std::optional<BrowserReturn>& judged) {
    // A null result means judge_request found no sign-in return in the bytes at all: another path,
    // another method, or bytes that are not text.
    if (!judged) return "other";
    if (auto* code = std::get_if<BrowserReturn::Code>(&judged->value)) return "code:" + code->code;
    // Any result that does not hold a Code is read as a Refused.
    return "refused:" + std::get<BrowserReturn::Refused>(judged->value).why;
}

// The table fixes these rules. The first line must start with exactly "GET /tavik/signed-in?",
// matched case by case with one space. That line may end at a space, a CR/LF, a bare LF or the end
// of the bytes. Percent escapes and '+' are decoded, and broken escapes such as "%zz" or "%4" stay
// literal. A decoded byte that is not UTF-8 becomes U+FFFD, but a raw one makes the request
// "other". Between code and error, the later key wins. A key with no value counts as empty.
TEST(JudgeRequest, SortsRequestsIntoCodeRefusalAndOther) {
    struct Case {
        std::string request;
        std::string kind;
    };
    // A request on the right path whose query holds neither key is still a sign-in return: it
    // counts as a refusal with this reason, not "other".
    const std::string neither = "refused:Tavik's server sent neither a sign-in nor a reason.";
    const Case cases[] = {
        {"GET /tavik/signed-in?code=abc HTTP/1.1\r\nHost: x\r\n\r\n", "code:abc"},
        {"GET /tavik/signed-in?code=abc HTTP/1.1", "code:abc"},
        {"GET /tavik/signed-in?code=abc\nHost: x", "code:abc"},
        {"GET /tavik/signed-in?code=a%2Fb+c%zz%4 HTTP/1.1\r\n\r\n", "code:a/b c%zz%4"},
        {"GET /tavik/signed-in?code=%FF HTTP/1.1\r\n\r\n", "code:\xEF\xBF\xBD"},
        {"GET /tavik/signed-in?error=access_denied HTTP/1.1\r\n\r\n", "refused:access_denied"},
        {"GET /tavik/signed-in?code=1&error=no HTTP/1.1\r\n\r\n", "refused:no"},
        {"GET /tavik/signed-in?error=no&code=1 HTTP/1.1\r\n\r\n", "code:1"},
        {"GET /tavik/signed-in?&&code&x HTTP/1.1\r\n\r\n", "code:"},
        {"GET /tavik/signed-in?foo=1 HTTP/1.1\r\n\r\n", neither},
        {"GET /tavik/signed-in? HTTP/1.1\r\n\r\n", neither},
        {"GET /tavik/signed-in?code=1", "code:1"},
        {"GET /favicon.ico HTTP/1.1\r\n\r\n", "other"},
        {"GET /tavik/signed-in HTTP/1.1\r\n\r\n", "other"},
        {"POST /tavik/signed-in?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"get /tavik/signed-in?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"GET /tavik/signed-in/?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"GET /Tavik/signed-in?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"GET /tavik%2Fsigned-in?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"GET  /tavik/signed-in?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"GET", "other"},
        {"", "other"},
        {"\r\nGET /tavik/signed-in?code=1 HTTP/1.1\r\n\r\n", "other"},
        {"GET /tavik/signed-in?code=\xC3 HTTP/1.1\r\n\r\n", "other"},
    };
    // Streaming the request into the failure message shows which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(kind_of(judge_request(c.request)), c.kind) << c.request;
    }
}

// An unknown key is only logged by name, and the code next to it is still taken. For the byte that
// is not text, the decoder's index is 6 because "GET /x" fills indexes 0 to 5.
TEST(JudgeRequest, LogsUnknownKeysAndBytesThatAreNotText) {
    signin_test::LogLines log;
    EXPECT_EQ(kind_of(judge_request("GET /tavik/signed-in?state=x&code=1 HTTP/1.1\r\n\r\n")),
              "code:1");
    EXPECT_TRUE(
        log.has("WARN market::account::sign_in: the sign-in came back with a part the "
                "companion does not know key=state"));
    EXPECT_EQ(judge_request("GET /x\xFF HTTP/1.1\r\n\r\n"), std::nullopt);
    EXPECT_TRUE(
        log.has("WARN market::account::sign_in: the browser sent the companion something that is "
                "not text error=\"invalid utf-8 sequence from index 6\""));
}

// The pages do not echo the code or the reason: "c" and "r" both give fixed bodies, and no outcome
// at all gives the 404.
TEST(ReplyTo, WritesEachPageWithItsExactHeaders) {
    EXPECT_EQ(reply_to(BrowserReturn{BrowserReturn::Code{"c"}}), kSignedIn);
    EXPECT_EQ(reply_to(BrowserReturn{BrowserReturn::Refused{"r"}}), kRefused);
    EXPECT_EQ(reply_to(std::nullopt), kNothing);
}

// The browser's side: connects, sends, and reads the reply until the companion closes.
struct Browser {
    // Set by WaitForReturn::listen before any request is made, so the browser thread must start
    // after listen.
    std::uint16_t port;

    // Each call opens its own connection, as a browser's separate requests would.
    // close_sending_side half-closes the socket, so the companion sees a request that ends with no
    // bytes at all.
    std::string request(const std::string& bytes, bool close_sending_side = false) const {
        asio::io_context io;
        tcp::socket socket(io);
        socket.connect({asio::ip::address_v4::loopback(), port});
        asio::write(socket, asio::buffer(bytes));
        if (close_sending_side) socket.shutdown(tcp::socket::shutdown_send);
        std::string reply;
        boost::system::error_code error;
        // Reads until the companion closes its side, since its pages carry "Connection: close".
        // The end-of-file error is expected and ignored, and whatever arrived is returned.
        asio::read(socket, asio::dynamic_buffer(reply), error);
        return reply;
    }
};

class WaitForReturn : public testing::Test {
  protected:
    // Binding port 0 lets the system pick a free loopback port, which is stored for Browser. Each
    // call replaces the port that a previous call stored.
    tcp::acceptor listen() {
        tcp::acceptor listener(runtime.executor(), {asio::ip::address_v4::loopback(), 0});
        browser.port = listener.local_endpoint().port();
        return listener;
    }

    // The 87 is passed through to wait_for_return and shows up as chars=87 in the waiting log
    // line. window bounds the whole wait, and limit bounds each connection.
    tavik::Result<BrowserReturn, SignInError> wait(std::chrono::seconds window = 30s,
                                                   std::chrono::milliseconds limit = 10s) {
        return runtime.run(wait_for_return(listen(), 87, window, limit));
    }

    signin_test::TestRuntime runtime;
    signin_test::LogLines log;
    Browser browser{0};
};

// The browser thread makes three requests. The favicon request and the empty, half-closed request
// each get the 404 and a warning. The callback's "%20" then decodes, so the code is "abc d". The
// peer log line is matched only by prefix because the client's port varies.
TEST_F(WaitForReturn, AnswersOtherRequestsAndWaitsForTheCode) {
    std::promise<std::vector<std::string>> replies;
    auto listener = listen();
    // The visits run on their own thread because runtime.run blocks until wait_for_return ends.
    std::thread visits([&] {
        std::vector<std::string> got;
        got.push_back(browser.request("GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        got.push_back(browser.request("", true));
        got.push_back(browser.request("GET /tavik/signed-in?code=abc%20d HTTP/1.1\r\n\r\n"));
        replies.set_value(got);
    });
    auto returned = runtime.run(wait_for_return(std::move(listener), 87, 30s, 10s));
    visits.join();

    ASSERT_TRUE(returned.ok());
    EXPECT_EQ(kind_of(*returned), "code:abc d");
    EXPECT_EQ(replies.get_future().get(),
              (std::vector<std::string>{kNothing, kNothing, kSignedIn}));
    EXPECT_TRUE(
        log.has("INFO market::account::sign_in: waiting for the browser to come back from "
                "Battle.net chars=87"));
    EXPECT_EQ(log.count(kSomethingElse), 2u);
    EXPECT_TRUE(
        log.mentions("INFO market::account::sign_in: the browser came back to the companion "
                     "peer=127.0.0.1:"));
}

// A refusal is an ok result carrying Refused, not an error, and its page is the refusal page.
TEST_F(WaitForReturn, ARefusalEndsTheWait) {
    auto listener = listen();
    std::string reply;
    std::thread visit([&] {
        reply = browser.request("GET /tavik/signed-in?error=access_denied HTTP/1.1\r\n\r\n");
    });
    auto returned = runtime.run(wait_for_return(std::move(listener), 87, 30s, 10s));
    visit.join();
    ASSERT_TRUE(returned.ok());
    EXPECT_EQ(kind_of(*returned), "refused:access_denied");
    EXPECT_EQ(reply, kRefused);
}

// The head "GET /tavik/signed-in?code=" is 26 bytes and is followed by 9000 'a's with no line end.
// Only kRequestRoom bytes are judged, so the code keeps kRequestRoom minus 26 'a's; with 8192, as
// the name says, that is 8166.
TEST_F(WaitForReturn, ALongRequestIsJudgedOnItsFirst8192Bytes) {
    auto listener = listen();
    const std::string head = "GET /tavik/signed-in?code=";
    std::string reply;
    std::thread visit([&] { reply = browser.request(head + std::string(9000, 'a')); });
    auto returned = runtime.run(wait_for_return(std::move(listener), 87, 30s, 10s));
    visit.join();
    ASSERT_TRUE(returned.ok());
    EXPECT_EQ(kind_of(*returned), "code:" + std::string(kRequestRoom - head.size(), 'a'));
    EXPECT_EQ(reply, kSignedIn);
}

// The spare connection connects and never sends. Each connection gets at most 300 ms, so the real
// request made after it is still answered long before the 30 s window.
TEST_F(WaitForReturn, ASilentConnectionDoesNotHoldUpTheReturn) {
    auto listener = listen();
    std::string reply;
    std::thread visits([&] {
        asio::io_context io;
        tcp::socket spare(io);
        spare.connect({asio::ip::address_v4::loopback(), browser.port});
        reply = browser.request("GET /tavik/signed-in?code=1 HTTP/1.1\r\n\r\n");
    });
    auto started = std::chrono::steady_clock::now();
    auto returned = runtime.run(wait_for_return(std::move(listener), 87, 30s, 300ms));
    visits.join();
    ASSERT_TRUE(returned.ok());
    EXPECT_EQ(kind_of(*returned), "code:1");
    EXPECT_EQ(reply, kSignedIn);
    // Five seconds is far below the 30 s window, so passing shows the silent connection did not
    // stall the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

// A window of 1 s shows as "0 minutes", so the window is given in whole minutes, rounded down. The
// log field carries the timer's own message.
TEST_F(WaitForReturn, TheWindowRunningOutEndsTheSignIn) {
    auto returned = wait(1s);
    ASSERT_FALSE(returned.ok());
    EXPECT_EQ(returned.error().text(), "nobody finished signing in within 0 minutes");
    EXPECT_TRUE(
        log.has("WARN market::account::sign_in: the sign-in was left unfinished "
                "elapsed=\"deadline has elapsed\""));
    // The listener is closed: nothing answers on its port any more.
    asio::io_context io;
    tcp::socket late(io);
    boost::system::error_code refused;
    late.connect({asio::ip::address_v4::loopback(), browser.port}, refused);
    // After the wait ends the listener is gone, so a new connection to its port is refused rather
    // than left waiting.
    EXPECT_EQ(refused, asio::error::connection_refused);
}

}  // namespace
}  // namespace market::account::sign_in
