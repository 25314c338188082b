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
};

}  // namespace market::account
