#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tavik::json {

// Where a reading fault stands in a text: the line counted from 1, the column in bytes from the
// start of that line.
struct Position {
    std::size_t line = 0;
    std::size_t column = 0;

    bool operator==(const Position&) const = default;
};

// Why a text could not be read as the asked record. Faults found in the text itself carry a
// position; faults found in the records below a union's tag carry none.
struct ReadError {
    std::string message;
    std::optional<Position> position;

    // The message, followed by " at line L column C" when the fault has a position.
    std::string text() const;

    bool operator==(const ReadError&) const = default;
};

}  // namespace tavik::json
