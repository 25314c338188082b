#pragma once

#include <string>
#include <vector>

namespace companion {

// The scanning addon's saved files under every account of every installation of the game folders,
// sorted part by part by their bytes. Paths that are missing or no files contribute nothing.
std::vector<std::string> list_saved_files(const std::vector<std::string>& game_roots);

}  // namespace companion
