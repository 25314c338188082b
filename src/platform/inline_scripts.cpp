/*
 * Finds each inline script in an HTML text and gives its SHA-256 hash in CSP source form. The
 * search runs over a lower-cased copy so tags match in any case. The tag and body slices are taken
 * from the original text at the same offsets, since lower-casing byte by byte keeps every length.
 * A script whose open tag names a src is skipped.
 */
#include "platform/inline_scripts.hpp"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string csp_hash(std::string_view script) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest);
    unsigned char text[64];
    // A 32-byte digest encodes to 44 Base64 characters plus a terminating zero, which fit the
    // 64-byte buffer.
    int length = EVP_EncodeBlock(text, digest, sizeof digest);
    return "'sha256-" + std::string(reinterpret_cast<char*>(text), length) + "'";
}

bool names_a_source(std::string_view open_tag) {
    auto tag = lower(open_tag);
    for (auto at = tag.find("src"); at != std::string::npos; at = tag.find("src", at + 1)) {
        // "src" counts only as a whole attribute name: whitespace before it and '=' after optional
        // whitespace, so data-src="x" does not match.
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        auto after = tag.find_first_not_of(" \t\r\n", at + 3);
        if (starts && after != std::string::npos && tag[after] == '=') return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> inline_script_hashes(std::string_view html) {
    std::vector<std::string> hashes;
    const auto text = lower(html);
    for (auto open = text.find("<script"); open != std::string::npos;
         open = text.find("<script", open + 1)) {
        auto close = text.find('>', open);
        // An unclosed tag or script ends the search; scripts found before it keep their hashes.
        if (close == std::string::npos) break;
        auto end = text.find("</script", close);
        if (end == std::string::npos) break;
        if (!names_a_source(html.substr(open + 7, close - open - 7))) {
            hashes.push_back(csp_hash(html.substr(close + 1, end - close - 1)));
        }
        // Resuming at the closing tag keeps a "<script" written inside a script's text from being
        // taken for another element.
        open = end;
    }
    return hashes;
}

}  // namespace platform
