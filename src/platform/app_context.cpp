#include "platform/app_context.hpp"

#include "base/log.hpp"

namespace platform {
namespace {

#ifdef TAVIK_DEV_PAGE
// The development build: the page comes from the development server, whose inline styles and
// live-reload socket the policy lets through.
constexpr const char* kPagePolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data:; font-src 'self'; connect-src 'self' ws://127.0.0.1:1440; "
    "object-src 'none'; base-uri 'none'; frame-ancestors 'none'";
constexpr const char* kDevAddress = "http://127.0.0.1:1440/";
#else
constexpr const char* kPagePolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "font-src 'self'; connect-src 'self'; object-src 'none'; base-uri 'none'; "
    "frame-ancestors 'none'";
#endif

constexpr std::string_view kIconPrefix = "/assets/medallion-";
constexpr std::string_view kIconSuffix = ".png";

// The brand medallion travels with the page under a build-hashed name, so it is found by its
// name's shape rather than a fixed path.
std::optional<std::vector<std::uint8_t>> load_window_icon(const AssetTable& table) {
    for (const auto& entry : table.entries) {
        if (!entry.path.starts_with(kIconPrefix) || !entry.path.ends_with(kIconSuffix)) continue;
        if (auto picture = read_asset(table, entry.path)) return picture;
        tavik::log::warn(
            "platform::app_context",
            "failed to load the default window icon from the application icon resource: " +
                std::string(entry.path) + " does not decode");
        return std::nullopt;
    }
    tavik::log::warn("platform::app_context",
                     "failed to load the default window icon from the application icon resource: "
                     "the page holds no medallion picture");
    return std::nullopt;
}

}  // namespace

AppContext generated_context(AssetTable page_files) {
    AppContext context{
        .product_name = "Tavik",
        .version = "0.2.7",
        .identifier = "com.corvantel.tavik",
        .window = {},
        .page_policy = kPagePolicy,
#ifdef TAVIK_DEV_PAGE
        .dev_address = kDevAddress,
#else
        .dev_address = std::nullopt,
#endif
        .window_icon = load_window_icon(page_files),
        .page_files = page_files,
    };
    return context;
}

}  // namespace platform
