/*
 * Returns an array's noted element count, looked up by its opening offset.
 */
#include "json/detail/array_counts.hpp"

#include "json/detail/ascending_notes.hpp"

namespace tavik::json::detail {

std::uint64_t ArrayCounts::at(std::size_t offset) const {
    next_ = first_from(arrays_, next_, offset, &Array::offset);
    // An offset never noted as an array's opening gives a count of 0.
    if (next_ == arrays_.size() || arrays_[next_].offset != offset) return 0;
    return arrays_[next_++].count;
}

}  // namespace tavik::json::detail
