#include "handlers.hpp"

#include "uploads.hpp"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {
namespace {

using Handler = std::function<Answer(const Received&)>;

// Method and path of each handler, with the handler. A new exchange that must check what it is
// sent (a verifier against its challenge, an upload's packed file) adds its line here.
const std::vector<std::pair<std::pair<std::string_view, std::string_view>, Handler>>& table() {
    static const std::vector<std::pair<std::pair<std::string_view, std::string_view>, Handler>>
        handlers = {
            {{"POST", "/v1/uploads"}, take_upload},
            {{"GET", "/v1/uploads/*"}, upload_progress},
            {{"GET", "/v1/views/fresh"}, house_news},
        };
    return handlers;
}

}  // namespace

std::optional<Answer> handled(const Received& request) {
    const auto path = request.path();
    for (const auto& [route, handler] : table()) {
        if (route.first != request.method) continue;
        // A trailing "*" takes every path that begins with the rest.
        const bool matches = route.second.ends_with('*')
                                 ? path.starts_with(route.second.substr(0, route.second.size() - 1))
                                 : route.second == path;
        if (matches) return handler(request);
    }
    return std::nullopt;
}

}  // namespace standin
