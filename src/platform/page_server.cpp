/*
 * Resolves a request path to a file of the built page's asset table and builds the response
 * headers for it. The constructor adds the table's inline script hashes to the script-src
 * directive of the given policy once. answer normalises the request path into a table key, dealing
 * with a trailing slash, percent escapes and backslashes. It then tries that key and its fallbacks
 * in order through answer_with, which reads the asset and attaches the content type and the
 * allowed origin, plus the policy for HTML files.
 */
#include "platform/page_server.hpp"

#include "base/log.hpp"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr std::string_view kTarget = "platform::page_server";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string policy_with_script_hashes(std::string_view policy,
                                      std::span<const std::string_view> hashes) {
    std::string out;
    while (!policy.empty()) {
        auto end = policy.find("; ");
        auto directive = policy.substr(0, end);
        // Directives are split on "; " exactly; a ";" with no space after it stays inside one
        // directive. For "default-src 'self'; script-src 'self'" and hash H the result is
        // "default-src 'self'; script-src 'self' H".
        policy = end == std::string_view::npos ? std::string_view{} : policy.substr(end + 2);
        if (!out.empty()) out += "; ";
        out += directive;
        // The name must be script-src on its own or followed by a space, so script-src-elem gets
        // no hashes; a policy without script-src comes back unchanged.
        if (directive == "script-src" || directive.starts_with("script-src ")) {
            for (auto hash : hashes) {
                out += ' ';
                out += hash;
            }
        }
    }
    return out;
}

std::string percent_decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: with "%4" at the end, the percent sign and the
        // digit are copied as they are.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hex_digit(text[i + 1]);
            int low = hex_digit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string_view content_type(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> types{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".webp", "image/webp"},
        {".jpg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    auto slash = path.rfind('/');
    auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The extension is taken after the last dot of the last path segment and compared
    // case-sensitively: "/js/app.min.js" gives ".js", while "photo.PNG" or a name with no dot
    // falls to application/octet-stream.
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        auto extension = name.substr(dot);
        for (auto [known, type] : types) {
            if (extension == known) return type;
        }
    }
    return "application/octet-stream";
}

PageServer::PageServer(AssetTable table, std::string_view policy, std::string origin)
    : table_(table),
      html_policy_(policy_with_script_hashes(policy, table.script_hashes)),
      origin_(std::move(origin)) {}

std::optional<PageAnswer> PageServer::answer(std::string_view request_path) const {
    // Only one trailing slash is dropped, before decoding. Example: "/docs/" gives key "/docs",
    // tried as "/docs", "/docs.html", "/docs/index.html" and then "/index.html"; "/" gives
    // "/index.html" directly.
    if (request_path.ends_with('/')) request_path.remove_suffix(1);
    auto path = percent_decode(request_path);
    if (path.starts_with('/')) path.erase(0, 1);
    if (path.empty()) path = "index.html";
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string key = "/" + path;

    // The last candidate lets any unknown path load the index, so nothing comes back only when the
    // table has no /index.html.
    for (auto candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")}) {
        if (auto found = answer_with(candidate)) return found;
        tavik::log::debug(kTarget, "the page holds no such file", {{"path", candidate}});
    }
    tavik::log::error(kTarget, "asset not found: " + key);
    return std::nullopt;
}

std::optional<PageAnswer> PageServer::answer_with(std::string key) const {
    auto body = read_asset(table_, key);
    if (!body) return std::nullopt;
    PageAnswer out{.path = std::move(key), .headers = {}, .body = std::move(*body)};
    // WebKit ignores the separate content type once headers are set, so it travels among them.
    out.headers.emplace_back("Content-Type", content_type(out.path));
    // Every answer, not only HTML, names the origin given at construction as the one allowed to
    // read it.
    out.headers.emplace_back("Access-Control-Allow-Origin", origin_);
    if (out.path.ends_with(".html"))
        out.headers.emplace_back("Content-Security-Policy", html_policy_);
    return out;
}

}  // namespace platform
