#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavik::json::detail {

// The index of the first of `notes` (ascending in `field`) whose `field` is at least `offset`. A
// reader goes through a text forward, so it is looked for from `next`, the index last found; one
// that went back is found by a binary search.
template <class Note>
std::size_t first_from(const std::vector<Note>& notes, std::size_t next, std::size_t offset,
                       std::uint32_t Note::*field) {
    if (next > notes.size() || (next > 0 && notes[next - 1].*field >= offset)) {
        const auto before = [&](const Note& note, std::size_t at) { return note.*field < at; };
        return static_cast<std::size_t>(
            std::lower_bound(notes.begin(), notes.end(), offset, before) - notes.begin());
    }
    while (next < notes.size() && notes[next].*field < offset) ++next;
    return next;
}

}  // namespace tavik::json::detail
