#pragma once

#include "base/closing.hpp"
#include "base/result.hpp"
#include "market/account/game_write_error.hpp"

#include <sys/file.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files the in-game Tavik addon reads, put into the data folder `Tavik_Data` beside the addon
// in every game installation that has it.
namespace market::account {

// Placeholders for the data folder's other Lua file, so the addon's table of contents never names a
// missing file. One Lua comment line each, ending in a line feed.
inline constexpr std::string_view kPlanPlaceholder =
    "-- Tavik [Data]: no plan from the Tavik companion yet.\n";
inline constexpr std::string_view kWritsPlaceholder =
    "-- Tavik [Data]: no writ route from the Tavik companion yet.\n";

// The data folder's other Lua file: written with its placeholder only where it is missing.
struct OtherFile {
    std::string_view name;
    std::string_view placeholder;
};

// What one write puts into every data folder: `name` with `text`, the other file's placeholder
// where that file is missing, and the folder's table of contents.
struct DataFiles {
    std::string_view name;
    std::string text;
    OtherFile other;
    std::string toc;
};

// The plan: "Data.lua", with "Writs.lua" kept or given its placeholder.
DataFiles plan_files(std::string data, std::string toc);

// A writ route: "Writs.lua", with "Data.lua" kept or given its placeholder.
DataFiles writ_route_files(std::string writs, std::string toc);

// The data folders of every installation under the game roots that has the addon, in discovery
// order (a folder reached twice is listed twice), each made where missing and opened. A folder
// that cannot be made or opened ends the list: the folders before it are still written, then its
// error is given.
//
// A writer holds an exclusive `flock` on every folder it writes, the folder itself and no file
// beside it; a reader may take it shared. Files are made only inside the opened folders, never
// through a link found there. Each write removes whatever temporaries of ours it finds in the
// folders it holds, since no other writer can be making them then, and removes its own whichever
// way a folder's set ends: placed, failed part-way or abandoned by the close.
//
// What a reader under the shared lock can rely on: each file is whole, the old text or the new;
// and a folder holds one writer's whole set, since every file of the set is made and synced under
// its temporary name before the first is put in place, then the set is renamed in place at once.
// The close never stops a set half placed: it waits for the set, or past its patience abandons it
// before any file is in place; then no further temporary of it is made and those made are removed.
// Only a writer cut off among its renames (killed, a rename failing, or a rename stalled past the
// end of the process) leaves new files beside old ones.
class DataFolders {
public:
    // The call that takes or lets go a folder's lock: `flock` but in tests.
    using LockCall = int (*)(int fd, int operation);

    // Blocks on the file system: run it on the blocking pool. Once `closing` has begun nothing is
    // made or opened: the list ends there with the close as its error.
    static DataFolders open(const std::vector<std::string>& game_roots, tavik::Closing& closing);

    DataFolders(DataFolders&&) noexcept = default;
    // Assigning over open folders would lose their descriptors.
    DataFolders& operator=(DataFolders&&) = delete;
    ~DataFolders();

    // Takes the lock of every folder, or of none; never blocks. Gives the first folder that
    // could not be locked: `busy()` when another writer (another copy of the program, or another
    // write of this one) holds it, else the system's reason.
    std::optional<GameWriteError> try_lock(LockCall lock = ::flock);

    // Writes `files` into every locked folder in order, each folder's set as above. Gives the
    // folders written or the first failure; nothing put in place is undone, and no temporary
    // stays. Once `closing` has begun no further folder is begun; one under way is finished
    // first, within the close's patience. Blocks: run it on the blocking pool.
    tavik::Result<std::vector<std::filesystem::path>, GameWriteError> write(
        const DataFiles& files, tavik::Closing& closing);

private:
    struct Folder {
        std::filesystem::path path;
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
        bool locked = false;
    };

    DataFolders() = default;
    static tavik::Result<Folder, GameWriteError> open_folder(std::filesystem::path path);
    void unlock(LockCall lock);

    std::vector<Folder> folders_;
    std::optional<GameWriteError> failure_;
};

}  // namespace market::account
