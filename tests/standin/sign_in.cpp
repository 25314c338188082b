/*
 * Stands in for the sign-in side of the service. battlenet_start builds a small page whose allow
 * link carries a code made of kCodePrefix followed by the caller's challenge. device_exchange
 * accepts that code only with a verifier whose SHA-256 hex equals that challenge. Nothing is kept
 * between the two calls, because the code itself carries the challenge.
 */
#include "sign_in.hpp"

#include "hex.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <openssl/sha.h>

#include <map>
#include <string>

namespace standin {
namespace {

constexpr std::string_view kCodePrefix = "standin-code-";

// Splits the text after the first '?' on '&', and each pair at its first '='. Pairs without '='
// are skipped and values stay percent-encoded. emplace keeps the first value of a repeated key, so
// "?port=1&port=2" gives port 1.
std::map<std::string, std::string> query_of(const std::string& target) {
    std::map<std::string, std::string> pairs;
    auto question = target.find('?');
    if (question == std::string::npos) return pairs;
    std::string_view query(target);
    query.remove_prefix(question + 1);
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        auto equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        pairs.emplace(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return pairs;
}

// Only lower-case digits pass, so a challenge in upper-case hex is refused rather than compared.
bool is_lower_hex(std::string_view text, std::size_t size) {
    return text.size() == size &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string sha256_hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return to_hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

Answer json_answer(std::uint16_t status, const boost::json::value& body) {
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = boost::json::serialize(body);
    return answer;
}

}  // namespace

Answer battlenet_start(const Received& request) {
    auto query = query_of(request.target);
    // operator[] on the local map yields an empty string for a missing key, which the check below
    // refuses.
    const auto& port = query["port"];
    const auto& challenge = query["challenge"];
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos ||
        !is_lower_hex(challenge, 64)) {
        return refusal(400, "unreadable",
                       "The sign-in start needs a port and a 64-digit challenge.");
    }
    const auto back = "http://127.0.0.1:" + port + "/tavik/signed-in";
    Answer answer;
    answer.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
    answer.body =
        "<!doctype html>\n<title>Battle.net sign-in (stand-in)</title>\n"
        "<a id=\"allow\" href=\"" +
        back + "?code=" + std::string(kCodePrefix) + challenge +
        "\">Sign in</a>\n"
        "<a id=\"deny\" href=\"" +
        back + "?error=access_denied\">Cancel</a>\n";
    return answer;
}

Answer device_exchange(const Received& request) {
    boost::system::error_code error;
    // The error-code overload keeps malformed JSON from throwing. It falls through to the 400
    // below, like any missing or non-string field.
    auto body = boost::json::parse(request.body, error);
    const auto* fields = error ? nullptr : body.if_object();
    const auto* code = fields ? fields->if_contains("code") : nullptr;
    const auto* verifier = fields ? fields->if_contains("verifier") : nullptr;
    const auto* device = fields ? fields->if_contains("device") : nullptr;
    if (!code || !code->is_string() || !verifier || !verifier->is_string() || !device ||
        !device->is_string()) {
        return refusal(400, "unreadable",
                       "The device exchange needs a code, a verifier and a device.");
    }
    std::string_view code_text = code->as_string();
    if (!code_text.starts_with(kCodePrefix)) {
        return refusal(409, "sign_in", "The stand-in does not know this sign-in code.");
    }
    // Everything after the prefix is taken as the challenge without a check of its own; a wrong
    // one fails the hash comparison.
    auto challenge = code_text.substr(kCodePrefix.size());
    std::string_view verifier_text = verifier->as_string();
    if (!is_lower_hex(verifier_text, 64) || sha256_hex(verifier_text) != challenge) {
        return refusal(409, "sign_in", "The verifier does not match the sign-in's challenge.");
    }
    // The token depends only on the first 16 characters of the challenge.
    return json_answer(200, {{"token", "standin-token-" + std::string(challenge.substr(0, 16))},
                             {"battletag", "Standin#1234"},
                             {"expires_at", 1900000000}});
}

}  // namespace standin
