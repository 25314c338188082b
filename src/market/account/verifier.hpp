#pragma once

#include "base/result.hpp"
#include "base/secret.hpp"
#include "market/account/errors.hpp"

#include <span>
#include <string>
#include <string_view>

// The one-time secret of a browser sign-in and the challenge that the sign-in page is given in
// its place: the service later checks that the verifier sent with the code hashes to it.
namespace market::account::sign_in {

// Fills the bytes from a random source, or says why it could not.
using RandomFill = tavik::Result<tavik::Done, std::string> (*)(std::span<unsigned char> bytes);

// OpenSSL's random source, its failure checked.
tavik::Result<tavik::Done, std::string> system_random(std::span<unsigned char> bytes);

// 32 random bytes as 64 lower-case hexadecimal digits. A source that fails gives no verifier:
// one made of unfilled bytes could be guessed.
tavik::Result<tavik::SharedSecret, SignInError> make_verifier(RandomFill fill = system_random);

// The SHA-256 digest of the verifier's text (not of its bytes) as 64 lower-case hexadecimal digits.
std::string challenge_of(std::string_view verifier);

}  // namespace market::account::sign_in
