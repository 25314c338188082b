#pragma once

#include "platform/asset_table.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Answers the web view's requests for the page's files from the table held in the program.
namespace platform {

struct PageAnswer {
    std::string path;  // the table's key that answered
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
};

class PageServer {
  public:
    // `policy` is the page's content policy; its script-src gains the table's script hashes.
    PageServer(AssetTable table, std::string_view policy, std::string origin);

    // The file for a request's path, falling back to path.html, path/index.html and then
    // /index.html; nothing only when the table holds no /index.html at all.
    std::optional<PageAnswer> answer(std::string_view request_path) const;

    // The Content-Security-Policy of every HTML answer.
    const std::string& html_policy() const { return html_policy_; }

  private:
    std::optional<PageAnswer> answer_with(std::string key) const;

    AssetTable table_;
    std::string html_policy_;
    std::string origin_;
};

// The policy with the script hashes added to its script-src directive.
std::string policy_with_script_hashes(std::string_view policy,
                                      std::span<const std::string_view> hashes);

// The content type for a page file, by its name's extension.
std::string_view content_type(std::string_view path);

// Decodes %XX escapes; a "%" not followed by two hexadecimal digits stays as it is.
std::string percent_decode(std::string_view text);

}  // namespace platform
