/*
 * Checks the lossy UTF-8 decoder. Each malformed subpart becomes one replacement sequence, the
 * separate size function predicts the output's length, and the output always validates. A buffer
 * that is already valid is moved through rather than rebuilt.
 */
#include <gtest/gtest.h>

#include "json/utf8.hpp"

namespace {

// The replacement that every malformed subpart becomes.
constexpr std::string_view r = "\xEF\xBF\xBD";

TEST(LossyUtf8, ReplacesEachMaximalSubpartOnce) {
    // A truncated but otherwise valid prefix, such as two bytes of a three-byte sequence,
    // collapses to one replacement. Bytes that cannot continue any valid sequence each get their
    // own, so a four-byte run of them yields four.
    const std::pair<std::string_view, std::string> cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a" + std::string(r) + "b"},
        {"\x80\x80", std::string(r) + std::string(r)},
        {"\xC3", std::string(r)},
        {"\xE2\x82", std::string(r)},
        {"\xE2\x82"
         "A",
         std::string(r) + "A"},
        {"\xF0\x9F\x98"
         "A",
         std::string(r) + "A"},
        {"\xE0\x80\x80", std::string(r) + std::string(r) + std::string(r)},
        {"\xED\xA0\x80", std::string(r) + std::string(r) + std::string(r)},
        {"\xF4\x90\x80\x80", std::string(r) + std::string(r) + std::string(r) + std::string(r)},
        {"\xC0\xAF", std::string(r) + std::string(r)},
        {"\xF5", std::string(r)},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(tavik::json::lossy_utf8(bytes), expected);
        EXPECT_EQ(tavik::json::lossy_utf8_size(bytes), expected.size());
        EXPECT_TRUE(tavik::json::is_valid_utf8(tavik::json::lossy_utf8(bytes)));
        // Input validates exactly when lossy decoding leaves it unchanged.
        EXPECT_EQ(tavik::json::is_valid_utf8(bytes), bytes == expected);
    }
}

// A body that is UTF-8 already is handed on in its own buffer; another is decoded anew.
TEST(LossyUtf8, TakesOverABodyThatIsUtf8Already) {
    std::string body(100, 'a');
    const char* bytes = body.data();
    const std::string text = tavik::json::lossy_utf8(std::move(body));
    // Equal data pointers show that the moved string's buffer was kept, not copied.
    EXPECT_EQ(text.data(), bytes);
    EXPECT_EQ(text, std::string(100, 'a'));
    EXPECT_EQ(tavik::json::lossy_utf8(std::string("a\xFF") + std::string(100, 'b')),
              "a" + std::string(r) + std::string(100, 'b'));
}

}  // namespace
