/*
 * Lists what a folder holds and never throws. It uses the error_code overloads of std::filesystem,
 * and each failure is logged as a warning and gives an empty or shorter list.
 */
#include "market/folders.hpp"

#include "base/log.hpp"

#include <system_error>

namespace market::folders {
namespace {

constexpr const char* kTarget = "market::folders";

bool is_folder(const std::filesystem::path& path) {
    std::error_code ec;
    // A status that fails counts as not a folder. Links are followed, since status is used rather
    // than symlink_status.
    return std::filesystem::is_directory(std::filesystem::status(path, ec));
}

}  // namespace

std::vector<std::filesystem::path> list_folder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    // A missing path or a plain file gives an empty list with no warning.
    if (!is_folder(folder)) return entries;

    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        tavik::log::warn(kTarget, "a folder could not be listed",
                         {{"error", ec.message()}, {"folder", folder.string()}});
        return entries;
    }
    // A failed step leaves the iterator at its end, so a listing that keeps failing still ends.
    for (const std::filesystem::directory_iterator end; it != end;) {
        // The entry's name is joined to `folder` as given, so a relative folder gives relative
        // entries.
        entries.push_back(folder / it->path().filename());
        it.increment(ec);
        if (ec) {
            tavik::log::warn(kTarget, "a folder entry could not be read",
                             {{"error", ec.message()}, {"folder", folder.string()}});
            // Stopping here keeps the entries already read, so a failed step gives a partial list
            // and not an empty one.
            break;
        }
    }
    return entries;
}

std::vector<std::filesystem::path> list_subfolders(const std::filesystem::path& folder) {
    auto entries = list_folder(folder);
    // Every entry is checked again with status, so a link to a folder stays in the list and a
    // broken link drops out.
    std::erase_if(entries, [](const std::filesystem::path& entry) { return !is_folder(entry); });
    return entries;
}

}  // namespace market::folders
