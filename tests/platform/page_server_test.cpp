/*
 * Drives platform::PageServer over the fixture table. It checks which file answers each requested
 * path, which headers each answer carries, how content types follow extensions, and what is logged
 * when the page has no index. Each test builds a server from a table, the base policy and the
 * origin, calls answer() with a path, and compares the returned path, body and headers with files
 * read from the fixture folder.
 */
#include "platform/page_server.hpp"
#include "captured_log.hpp"
#include "page_fixture.hpp"
#include "sha256.hpp"

#include <gtest/gtest.h>

#include <map>

namespace platform_test {
namespace {

using platform::PageServer;

// The base policy. The server is expected to insert the held script bundle's hash after script-src
// 'self' when it builds the policy for HTML.
constexpr const char* kPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; frame-ancestors 'none'";
// Expected as the value of Access-Control-Allow-Origin on every answer.
constexpr const char* kOrigin = "tavik://localhost";

// Collecting the headers into a map makes the comparisons ignore order; if a header name repeats,
// only its first value is kept.
std::map<std::string, std::string> headers_of(const platform::PageAnswer& answer) {
    return {answer.headers.begin(), answer.headers.end()};
}

TEST(PageServer, AnswersEachPathWithItsFileOrTheFallback) {
    // An empty path and '/' give the index, and a missing file or the broken escape '/%' falls
    // back to /index.html. Percent escapes decode with either case of hex digit, and a trailing
    // slash is dropped. A backslash, raw or as %5C, acts as '/'. A folder gets its index.html, and
    // /guide/index shows .html being appended.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/index.html", "/index.html"},
        {"/index", "/index.html"},
        {"/Index.html", "/index.html"},
        {"/assets/", "/index.html"},
        {"/assets/medallion-missing.png", "/index.html"},
        {"/%", "/index.html"},
        {"/assets/first%2Daid-Zr4n9Wdd.webp", "/assets/first-aid-Zr4n9Wdd.webp"},
        {"/assets/first%2daid-Zr4n9Wdd.webp", "/assets/first-aid-Zr4n9Wdd.webp"},
        {"/assets/index-Kd0s1Pzz.css/", "/assets/index-Kd0s1Pzz.css"},
        {"/assets\\index-Kd0s1Pzz.css", "/assets/index-Kd0s1Pzz.css"},
        {"/assets%5Cindex-Kd0s1Pzz.css", "/assets/index-Kd0s1Pzz.css"},
        {"/guide", "/guide/index.html"},
        {"/guide/", "/guide/index.html"},
        {"/guide/index", "/guide/index.html"},
    };
    PageServer server(fixture_page_files(), kPolicy, kOrigin);
    for (const auto& [request, served] : cases) {
        auto answer = server.answer(request);
        // ASSERT ends the test at the first path without an answer, since the next lines
        // dereference it.
        ASSERT_TRUE(answer) << request;
        EXPECT_EQ(answer->path, served) << request;
        EXPECT_EQ(answer->body, fixture_file(served)) << request;
    }
}

TEST(PageServer, HtmlCarriesThePolicyWithTheScriptHash) {
    PageServer server(fixture_page_files(), kPolicy, kOrigin);
    auto script = server.answer("/assets/index-Fx7tQ2aa.js");
    ASSERT_TRUE(script);
    // The expected policy is the base one with the hash of the served script body inserted after
    // script-src 'self'.
    auto policy = "default-src 'self'; script-src 'self' " + csp_hash(script->body) +
                  "; style-src 'self'; frame-ancestors 'none'";
    EXPECT_EQ(server.html_policy(), policy);

    struct Case {
        std::string request;
        std::map<std::string, std::string> headers;
    };
    // Only the HTML answers, including the /guide folder index, carry the policy; scripts, styles
    // and images get just their type and the origin.
    const std::vector<Case> cases = {
        {"/",
         {{"Content-Type", "text/html; charset=utf-8"},
          {"Access-Control-Allow-Origin", kOrigin},
          {"Content-Security-Policy", policy}}},
        {"/guide",
         {{"Content-Type", "text/html; charset=utf-8"},
          {"Access-Control-Allow-Origin", kOrigin},
          {"Content-Security-Policy", policy}}},
        {"/assets/index-Fx7tQ2aa.js",
         {{"Content-Type", "text/javascript; charset=utf-8"},
          {"Access-Control-Allow-Origin", kOrigin}}},
        {"/assets/index-Kd0s1Pzz.css",
         {{"Content-Type", "text/css; charset=utf-8"}, {"Access-Control-Allow-Origin", kOrigin}}},
        {"/assets/medallion-Qm3vB8cc.png",
         {{"Content-Type", "image/png"}, {"Access-Control-Allow-Origin", kOrigin}}},
        {"/assets/first-aid-Zr4n9Wdd.webp",
         {{"Content-Type", "image/webp"}, {"Access-Control-Allow-Origin", kOrigin}}},
    };
    for (const auto& c : cases) {
        auto answer = server.answer(c.request);
        ASSERT_TRUE(answer) << c.request;
        EXPECT_EQ(headers_of(*answer), c.headers) << c.request;
    }
}

TEST(PageServer, ContentTypeFollowsTheExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/assets/cinzel-500-B-2dbOfA.woff2", "font/woff2"},
        {"/assets/logo.svg", "image/svg+xml"},
        {"/assets/x.JS", "application/octet-stream"},
        {"/assets.d/readme", "application/octet-stream"},
    };
    // An extension counts only in lower case, so .JS is unknown. A dot in a folder name, on a file
    // with no extension, also gives the generic type.
    for (const auto& [path, type] : cases) EXPECT_EQ(platform::content_type(path), type) << path;
}

TEST(PageServer, WithoutIndexNothingAnswersAndTheMissIsAnError) {
    // Constructed first so that every line the server logs in this test is captured.
    CapturedLog log;
    // An empty table has no /index.html, so even the fallback misses and answer() gives nothing.
    PageServer server(platform::AssetTable{}, kPolicy, kOrigin);
    EXPECT_FALSE(server.answer("/assets/x.png"));
    EXPECT_EQ(log.with("ERROR platform::page_server: asset not found: /assets/x.png").size(), 1u);
    // Both counts are exact, so any change to how often answer() logs a miss for one request
    // breaks this line.
    EXPECT_EQ(log.with("DEBUG platform::page_server: the page holds no such file").size(), 4u);
}

}  // namespace
}  // namespace platform_test
