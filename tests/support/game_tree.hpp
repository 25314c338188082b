#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavik::testing {

// A fresh folder of game installations under the system's temporary folder, removed at the end.
class GameTree {
  public:
    GameTree();
    ~GameTree();
    GameTree(const GameTree&) = delete;
    GameTree& operator=(const GameTree&) = delete;

    std::filesystem::path operator/(std::string_view relative) const { return root_ / relative; }

    // An installation with the addon; gives its data folder.
    std::filesystem::path install_addon(std::string_view installation) const;
    // The game folders "one" and "two", each with an installation that has the addon
    // ("one/_classic_", "two/_retail_"), and "one" with one that has not ("one/_ptr_"). Gives the
    // two data folders.
    std::pair<std::filesystem::path, std::filesystem::path> install_two_games() const;
    // Every file of those game folders once both data folders are written.
    static std::vector<std::string> two_games_written();
    // Writes a file, making its folders first.
    void file(std::string_view relative, std::string_view text) const;

    // Every file under the tree, as paths relative to it, sorted.
    std::vector<std::string> files() const;

  private:
    std::filesystem::path root_;
};

std::string read_file(const std::filesystem::path& path);

}  // namespace tavik::testing
