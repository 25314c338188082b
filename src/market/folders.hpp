#pragma once

#include <filesystem>
#include <vector>

// What a folder holds on disk. Neither operation fails: a folder that is missing or cannot be read
// gives an empty list, and the callers go on with whatever they get.
namespace market::folders {

// Every entry of the folder (files, folders and links alike), each joined to the folder path as
// given, in the order the system reports them.
std::vector<std::filesystem::path> list_folder(const std::filesystem::path& folder);

// The entries that are folders once links are followed; a link to a folder keeps its own path.
std::vector<std::filesystem::path> list_subfolders(const std::filesystem::path& folder);

}  // namespace market::folders
