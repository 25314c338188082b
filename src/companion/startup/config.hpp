#pragma once

#include "base/result.hpp"
#include "market/desk/app_config.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace companion {

// The service endpoint used when TAVIK_SERVER is not set.
inline constexpr const char* kDefaultServer = "https://api.tavik.gg";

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
tavik::Result<market::desk::AppConfig, StartupError> read_config();

}  // namespace companion
