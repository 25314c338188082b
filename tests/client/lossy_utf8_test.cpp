#include "market/account/lossy_utf8.hpp"

#include <gtest/gtest.h>

namespace market::account {
namespace {

constexpr std::string_view bad = "\xEF\xBF\xBD";

TEST(LossyUtf8, ReplacesEachIllFormedPartOnce) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::string b(bad);
    const std::vector<Case> cases{
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"\xFF", b},
        {"a\x80z", "a" + b + "z"},
        // A lead byte cut short counts once, with the continuation bytes it had.
        {"\xE2\x82", b},
        {"\xF0\x9F\x98z", b + "z"},
        // Overlong forms, surrogates and code points above U+10FFFF are ill-formed byte by byte.
        {"\xC0\xAF", b + b},
        {"\xE0\x80\xAF", b + b + b},
        {"\xED\xA0\x80", b + b + b},
        {"\xF4\x90\x80\x80", b + b + b + b},
        {"\xF5", b},
        // The replacement character itself passes unchanged.
        {b, b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(lossy_utf8(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace market::account
