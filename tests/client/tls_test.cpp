#include "market/account/http_client.hpp"
#include "support/standin.hpp"

#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace market::account {
namespace {

namespace asio = boost::asio;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tavik::test::Standin;
using Outcome = tavik::Result<HttpClient::Response, HttpClient::Failure>;

struct Certificate {
    fs::path chain;
    fs::path key;
};

// A self-signed certificate for these names, made with the openssl tool.
Certificate make_certificate(const fs::path& folder, const std::string& name,
                             const std::string& alt_names) {
    // Both file names come from the common name, so each certificate in one folder needs its own
    // name; "localhost" gives localhost.pem and localhost.key.
    Certificate made{folder / (name + ".pem"), folder / (name + ".key")};
    // -nodes leaves the key unencrypted so the Standin can load it without a passphrase, and
    // stderr is discarded, so a failure shows only as the exit status checked below.
    const auto command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
        "/CN=" +
        name + " -addext subjectAltName=" + alt_names + " -keyout " + made.key.string() + " -out " +
        made.chain.string() + " 2>/dev/null";
    // Any nonzero status, including a missing openssl tool, throws out of SetUpTestSuite.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
    return made;
}

// The production client with `trusted` as the one extra certificate it trusts: OpenSSL's default
// paths, which the client loads, take the file named by SSL_CERT_FILE.
std::shared_ptr<HttpClient> client_trusting(const fs::path& trusted) {
    ::setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    // The variable is read inside make, so it is cleared right after; this keeps one client's
    // trusted file from reaching the next client made in the process.
    auto client = HttpClient::make("tavik-companion/0.1.0", 15s);
    ::unsetenv("SSL_CERT_FILE");
    if (!client) throw std::runtime_error(client.error().text);
    return *client;
}

// Runs one request on a private io_context, so each test stays synchronous.
Outcome get(const HttpClient& client, std::string url) {
    asio::io_context io;
    std::optional<Outcome> outcome;
    HttpClient::Request request;
    request.url = std::move(url);
    // The lambda captures by reference; io.run() below returns only once the coroutine has ended,
    // so client, request and outcome outlive it.
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
            outcome.emplace(co_await client.send(std::move(request)));
        },
        [](std::exception_ptr thrown) {
            // An exception out of send is rethrown here and leaves io.run(), so a test fails
            // loudly rather than finding outcome empty.
            if (thrown) std::rethrow_exception(thrown);
        });
    io.run();
    return std::move(*outcome);
}

class Tls : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps concurrent runs of the test binary in separate folders.
        folder_ = fs::temp_directory_path() / ("tavik-tls-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        local_ = make_certificate(folder_, "localhost", "DNS:localhost,IP:127.0.0.1");
        // Its name matches neither host the tests use, so it serves both as an untrusted
        // certificate and as a trusted one for the wrong name.
        elsewhere_ = make_certificate(folder_, "elsewhere.test", "DNS:elsewhere.test");
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    static Standin serving(const Certificate& certificate) {
        Standin::Options options;
        options.tls = std::make_pair(certificate.chain, certificate.key);
        return Standin(options);
    }

    // Static so every test in the suite shares the files made once by SetUpTestSuite.
    static inline fs::path folder_;
    static inline Certificate local_;
    static inline Certificate elsewhere_;
};

TEST_F(Tls, AnswersThroughATrustedCertificateByNameAndAddress) {
    const auto standin = serving(local_);
    const auto client = client_trusting(local_.chain);
    // Both forms are tried because a certificate's DNS and IP entries are matched separately.
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        auto outcome = get(*client, "https://" + host + ":" + std::to_string(standin.port()) +
                                        "/v1/views/standing");
        ASSERT_TRUE(outcome.ok()) << outcome.error().error.text;
        EXPECT_EQ(outcome->status, 200);
        // A "tone" key in the body shows that the request got the Standin's answer, not just a
        // finished handshake.
        EXPECT_NE(outcome->body.find("\"tone\""), std::string::npos);
    }
}

TEST_F(Tls, RefusesACertificateItDoesNotTrust) {
    const auto standin = serving(local_);
    // The server presents local_ while the client trusts only elsewhere_.
    auto outcome = get(*client_trusting(elsewhere_.chain), standin.base() + "/v1/views/standing");
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().stage, HttpClient::Stage::unreached);
    EXPECT_NE(outcome.error().error.text.find("certificate"), std::string::npos)
        << outcome.error().error.text;
}

TEST_F(Tls, RefusesATrustedCertificateForAnotherName) {
    // Here the chain is trusted, so only the host-name check can refuse it.
    const auto standin = serving(elsewhere_);
    const auto client = client_trusting(elsewhere_.chain);
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        auto outcome = get(*client, "https://" + host + ":" + std::to_string(standin.port()) +
                                        "/v1/views/standing");
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().stage, HttpClient::Stage::unreached);
        EXPECT_NE(outcome.error().error.text.find("certificate"), std::string::npos)
            << outcome.error().error.text;
    }
}

}  // namespace
}  // namespace market::account
