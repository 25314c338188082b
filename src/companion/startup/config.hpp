#pragma once

#include "base/result.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace companion {

using Seconds = std::chrono::seconds;

// The service endpoint used when TAVIK_SERVER is not set.
inline constexpr const char* kDefaultServer = "https://api.tavik.gg";

// The settings of the service client; only `server` comes from the environment.
struct ClientSettings {
    std::string server;
    std::string device = "Tavik companion";
    std::string user_agent = "tavik-companion/0.1.0";
    Seconds sign_in_window{600};
    Seconds request_timeout{15};
    Seconds saved_files_every{20};
    Seconds settle{5};
    Seconds upload_timeout{180};
    Seconds default_pause{120};
    Seconds refresh_every{30};
    std::uint32_t pack_level = 12;
    std::uint32_t most_asks = 30;
};

struct AppConfig {
    std::string data_dir;
    std::vector<std::string> game_roots;
    std::vector<std::string> archive_dirs;
    ClientSettings client;
};

struct StartupError {
    struct NoHome {};
    struct NotText {
        std::string name;
        std::string value;  // the raw bytes as the environment holds them
    };
    std::variant<NoHome, NotText> cause;

    std::string text() const;
};

// An environment variable: absent, its text, or NotText when the value is not valid UTF-8.
tavik::Result<std::optional<std::string>, StartupError> read_text_var(const std::string& name);

// Reads the four variables in their fixed order; the first failure ends the reading.
tavik::Result<AppConfig, StartupError> read_config();

}  // namespace companion
