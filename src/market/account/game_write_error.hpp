#pragma once

#include <string>
#include <system_error>

namespace market::account {

// A file or folder for the game that could not be made or written.
struct GameWriteError {
    std::string path;
    std::error_code source;

    // "<path> could not be written for the game: <reason>"
    std::string text() const;

    // Another writer held the data folder past the writer's patience; nothing was written there.
    bool busy() const;
};

// Why a write for the game was not made though nothing failed on disk.
enum class GameWriteHeld {
    busy = 1,  // another copy of the companion kept the data folder
    closing,   // the companion closed first
};

std::error_code make_error_code(GameWriteHeld held);

}  // namespace market::account

template <>
struct std::is_error_code_enum<market::account::GameWriteHeld> : std::true_type {};
