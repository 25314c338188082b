/*
 * Collects the scanning addon's saved files from a list of game folders. For each root it walks
 * every installation subfolder, then every account under WTF/Account, and checks each known file
 * name under SavedVariables. Only regular files are kept, and the paths are sorted before being
 * turned into strings.
 */
#include "companion/following/saved_files.hpp"

#include "market/folders.hpp"

#include <algorithm>
#include <filesystem>

namespace companion {
namespace {

namespace fs = std::filesystem;

// What the scanning addon leaves in each account's "SavedVariables".
constexpr const char* kSavedFileNames[] = {"Quillmark.lua"};

bool is_saved_file(const fs::path& path) {
    std::error_code ec;
    // The error_code overload does not throw. A path whose status cannot be read yields a status
    // that is not a regular file, so the path is skipped.
    return fs::is_regular_file(fs::status(path, ec));
}

}  // namespace

std::vector<std::string> list_saved_files(const std::vector<std::string>& game_roots) {
    std::vector<fs::path> found;
    for (const auto& root : game_roots) {
        for (const auto& installation : market::folders::list_subfolders(root)) {
            for (const auto& account :
                 market::folders::list_subfolders(installation / "WTF" / "Account")) {
                for (const char* name : kSavedFileNames) {
                    auto saved = account / "SavedVariables" / name;
                    if (is_saved_file(saved)) found.push_back(std::move(saved));
                }
            }
        }
    }
    // fs::path orders part by part, each part by its bytes.
    std::sort(found.begin(), found.end());
    std::vector<std::string> files;
    files.reserve(found.size());
    for (auto& path : found) files.push_back(std::move(path).string());
    return files;
}

}  // namespace companion
