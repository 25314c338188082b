#pragma once

#include "base/result.hpp"
#include "market/account/game_write_error.hpp"

#include <filesystem>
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

// Writes `name` with `text`, the other file's placeholder where that file is missing, and the data
// folder's table of contents, into every installation under `game_roots` that has the addon.
// Gives the data folders written, in order, or the first failure (nothing written is undone).
// Every call in the process is serialised, and each data folder is written under its lock file,
// so two writers, of this process or another, never share a temporary file. Blocks while another
// writer holds a folder: run it on the blocking pool.
tavik::Result<std::vector<std::filesystem::path>, GameWriteError> write_game_files(
    const std::vector<std::string>& game_roots, std::string_view name, std::string_view text,
    OtherFile other, std::string_view toc);

// The plan: "Data.lua", with "Writs.lua" kept or given its placeholder.
tavik::Result<std::vector<std::filesystem::path>, GameWriteError> write_plan(
    const std::vector<std::string>& game_roots, std::string_view data, std::string_view toc);

// A writ route: "Writs.lua", with "Data.lua" kept or given its placeholder.
tavik::Result<std::vector<std::filesystem::path>, GameWriteError> write_writ_route(
    const std::vector<std::string>& game_roots, std::string_view writs, std::string_view toc);

// The lock file beside a folder ("<folder>.lock"): a writer of the folder holds an exclusive
// `flock` on it for the whole write; a reader that needs one writer's whole set may take it shared.
std::filesystem::path lock_file_of(const std::filesystem::path& folder);

// Writes one file whole under "<name>.tmp" in `folder` (an existing folder), flushes it to disk and
// renames it over `name`: a reader finds the old file or the new one, never a part. Holds the
// folder's lock file meanwhile.
tavik::Result<tavik::Done, GameWriteError> write_atomically(const std::filesystem::path& folder,
                                                            std::string_view name,
                                                            std::string_view text);

}  // namespace market::account
