#pragma once

#include "platform/asset_table.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The application context: everything the shell is built with, fixed when the program is built.
namespace platform {

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

// The one window, `main`. Settings not named here stay at the shell's defaults: resizable,
// maximizable, placed by the system, decorated, focused and visible at start.
struct WindowRecord {
    std::string label = "main";
    std::string page = "index.html";
    std::string title = "Tavik";
    double width = 1360;
    double height = 860;
    double least_width = 1024;
    double least_height = 640;
    // Dropped files reach the page as ordinary drop events; the shell opens nothing.
    bool takes_dropped_files = false;
    Rgba background{16, 13, 10, 255};
};

struct AppContext {
    std::string product_name;
    std::string version;
    std::string identifier;
    WindowRecord window;
    // The content policy of every HTML answer (the development one in a development build).
    std::string page_policy;
    // Only in a development build: the development server whose page the window opens.
    std::optional<std::string> dev_address;
    // The window icon as a PNG picture: the brand medallion held with the page.
    std::optional<std::vector<std::uint8_t>> window_icon;
    AssetTable page_files;
};

// Builds the context around the page-file table. Called once, on the start-up thread.
AppContext generated_context(AssetTable page_files);

}  // namespace platform
