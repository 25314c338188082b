#pragma once

#include "exchange.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace standin {

// An answer from the folder of sample answers: "/v1/views/standing" is the file
// "v1/views/standing.json" (or "v1/views/standing" as it stands), answered with 200 whatever the
// method. Paths that climb out of the folder find nothing.
std::optional<Answer> sample_answer(const std::filesystem::path& folder, std::string_view path);

}  // namespace standin
