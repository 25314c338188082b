#pragma once

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

// The CSP source form of a script's SHA-256: 'sha256-<Base64>'.
inline std::string csp_hash(const std::vector<std::uint8_t>& data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(data.data(), data.size(), digest);
    unsigned char text[64];
    int length = EVP_EncodeBlock(text, digest, sizeof digest);
    return "'sha256-" + std::string(reinterpret_cast<char*>(text), length) + "'";
}

}  // namespace platform_test
