/*
 * Makes the browser sign-in's verifier from 32 random bytes and derives its challenge, both as
 * lower-case hex text. make_verifier takes the random source as a parameter, with system_random
 * wrapping OpenSSL's RAND_bytes. It wipes its byte buffer whichever way the fill ends.
 * challenge_of hashes the verifier's hex text with SHA-256.
 */
#include "market/account/verifier.hpp"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace market::account::sign_in {
namespace {

constexpr std::size_t kVerifierBytes = 32;

std::string lower_hex(std::span<const unsigned char> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // Sized once, so that no reallocation leaves a copy behind.
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // For example, byte 0xAB gives digits[10] then digits[11], which is "ab".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

std::string openssl_reason() {
    unsigned long code = ERR_get_error();
    if (code == 0) return "the random source failed without a reason";
    std::array<char, 256> text{};
    ERR_error_string_n(code, text.data(), text.size());
    // Clears the rest of the thread's OpenSSL error queue, so a later failure does not report a
    // stale reason.
    ERR_clear_error();
    return text.data();
}

}  // namespace

tavik::Result<tavik::Done, std::string> system_random(std::span<unsigned char> bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return tavik::fail(openssl_reason());
    return tavik::Done{};
}

tavik::Result<tavik::SharedSecret, SignInError> make_verifier(RandomFill fill) {
    std::array<unsigned char, kVerifierBytes> bytes{};
    auto filled = fill(bytes);
    tavik::Result<tavik::SharedSecret, SignInError> verifier =
        filled
            ? tavik::Result<tavik::SharedSecret, SignInError>(tavik::make_secret(lower_hex(bytes)))
            : tavik::fail(SignInError{SignInError::Random{std::move(filled).error()}});
    // Runs on success and failure alike, after the hex text has already been made from the bytes.
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return verifier;
}

std::string challenge_of(std::string_view verifier) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // SHA-256 over a short buffer fails only when the library itself is broken.
    EVP_Digest(verifier.data(), verifier.size(), digest.data(), &length, EVP_sha256(), nullptr);
    // For SHA-256 the length is 32, so the challenge is 64 hex digits.
    return lower_hex(std::span(digest.data(), length));
}

}  // namespace market::account::sign_in
