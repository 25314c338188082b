/*
 * Builds a throwaway tree of game installations for tests. The constructor makes a unique folder
 * under the system temp directory, the helpers write files into it, and files() lists what ends up
 * there. The destructor deletes the whole tree.
 */
#include "support/game_tree.hpp"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavik::testing {

namespace fs = std::filesystem;

GameTree::GameTree() {
    auto pattern = (fs::temp_directory_path() / "tavik-flips-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so afterwards pattern holds
    // the created folder's name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
}

GameTree::~GameTree() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path GameTree::install_addon(std::string_view installation) const {
    // Only Tavik.toc is written; the returned Tavik_Data folder is not created here.
    const auto installed = root_ / installation / "Interface/AddOns";
    file((fs::path(installation) / "Interface/AddOns/Tavik/Tavik.toc").string(),
         "## Title: Tavik\n");
    return installed / "Tavik_Data";
}

std::pair<fs::path, fs::path> GameTree::install_two_games() const {
    // An installation with only a different addon, beside the two that get Tavik.
    file("one/_ptr_/Interface/AddOns/Other/Other.toc", "");
    return {install_addon("one/_classic_"), install_addon("two/_retail_")};
}

std::vector<std::string> GameTree::two_games_written() {
    return {"one/_classic_/Interface/AddOns/Tavik/Tavik.toc",
            "one/_classic_/Interface/AddOns/Tavik_Data/Data.lua",
            "one/_classic_/Interface/AddOns/Tavik_Data/Tavik_Data.toc",
            "one/_classic_/Interface/AddOns/Tavik_Data/Writs.lua",
            "one/_ptr_/Interface/AddOns/Other/Other.toc",
            "two/_retail_/Interface/AddOns/Tavik/Tavik.toc",
            "two/_retail_/Interface/AddOns/Tavik_Data/Data.lua",
            "two/_retail_/Interface/AddOns/Tavik_Data/Tavik_Data.toc",
            "two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua"};
}

void GameTree::file(std::string_view relative, std::string_view text) const {
    const auto path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> GameTree::files() const {
    std::vector<std::string> found;
    // Directories are left out and the list is sorted, so it compares directly with
    // two_games_written.
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_directory()) found.push_back(fs::relative(entry.path(), root_).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tavik::testing
