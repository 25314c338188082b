/*
 * Checks the sign-in verifier and its challenge. It uses a counting byte source to get a fixed
 * result, the system source to get fresh results, and a failing source to check the error text.
 */
#include "market/account/verifier.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace market::account::sign_in {
namespace {

// Fills the span with 0, 1, 2, and so on, so the verifier is predictable. The expected text shows
// 32 bytes, from 00 to 1f, rendered as 64 lowercase hex digits.
tavik::Result<tavik::Done, std::string> counting(std::span<unsigned char> bytes) {
    std::iota(bytes.begin(), bytes.end(), 0);
    return tavik::Done{};
}

// Writes a byte and then reports failure, so a verifier must not come from whatever the source
// left in the buffer.
tavik::Result<tavik::Done, std::string> broken(std::span<unsigned char> bytes) {
    bytes[0] = 0xff;
    return tavik::fail(std::string("entropy source unavailable"));
}

TEST(Verifier, IsTheBytesInLowerHexAndTheChallengeHashesItsText) {
    auto verifier = make_verifier(counting);
    ASSERT_TRUE(verifier.ok());
    EXPECT_EQ((*verifier)->expose(),
              "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // A fixed verifier gives a fixed challenge, so this pins the challenge text exactly.
    EXPECT_EQ(challenge_of((*verifier)->expose()),
              "6c86c6aac5fb24bcf5d9939cb7d7d5645ce39418f449e03b262dd4fa14b4b92b");
}

TEST(Verifier, FromTheSystemSourceIsFreshEachTime) {
    auto first = make_verifier();
    auto second = make_verifier();
    ASSERT_TRUE(first.ok() && second.ok());
    auto text = (*first)->expose();
    EXPECT_EQ(text.size(), 64u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    }));
    // Two draws from the system source must differ, which shows the verifier is not a constant.
    EXPECT_NE(text, (*second)->expose());
    auto challenge = challenge_of(text);
    EXPECT_EQ(challenge.size(), 64u);
    EXPECT_EQ(challenge.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(Verifier, AFailingRandomSourceGivesNoVerifier) {
    auto verifier = make_verifier(broken);
    ASSERT_FALSE(verifier.ok());
    // The error text is a fixed prefix joined by ": " to the source's own message.
    EXPECT_EQ(verifier.error().text(),
              "no random sign-in secret could be made: entropy source unavailable");
}

}  // namespace
}  // namespace market::account::sign_in
