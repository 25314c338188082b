/*
 * Maps a request path to a file under the samples folder and answers it with status 200. The file
 * is read whole, and the Content-Type comes from its extension.
 */
#include "samples.hpp"

#include <fstream>
#include <iterator>

namespace standin {
namespace {

std::string_view content_type(const std::filesystem::path& file) {
    const auto extension = file.extension();
    if (extension == ".json") return "application/json";
    if (extension == ".html") return "text/html; charset=utf-8";
    return "text/plain; charset=utf-8";
}

// Rejects any "." or ".." part and any backslash, so "/a/../b" finds nothing.
bool stays_inside(std::string_view path) {
    const std::filesystem::path relative(path);
    for (const auto& part : relative) {
        if (part == ".." || part == ".") return false;
    }
    return path.find('\\') == std::string_view::npos;
}

}  // namespace

std::optional<Answer> sample_answer(const std::filesystem::path& folder, std::string_view path) {
    // The path "/" alone would name the folder itself, so it is refused.
    if (!path.starts_with('/') || path.size() == 1 || !stays_inside(path)) return std::nullopt;
    const auto base = folder / path.substr(1);
    // "/v1/x" tries "v1/x.json" first, then "v1/x".
    for (auto file : {std::filesystem::path(base.string() + ".json"), base}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A read that fails before reaching the end moves on to the next candidate rather than
        // serving a partial body.
        if (!in.good() && !in.eof()) continue;
        Answer answer;
        answer.headers = {{"Content-Type", std::string(content_type(file))}};
        answer.body = std::move(body);
        return answer;
    }
    return std::nullopt;
}

}  // namespace standin
