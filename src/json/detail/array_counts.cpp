#include "json/detail/array_counts.hpp"

#include <algorithm>

namespace tavik::json::detail {

std::uint64_t ArrayCounts::at(std::size_t offset) const {
    const auto before = [](const Array& array, std::size_t at) { return array.offset < at; };
    if (next_ > arrays_.size() || (next_ > 0 && arrays_[next_ - 1].offset >= offset)) {
        next_ = static_cast<std::size_t>(
            std::lower_bound(arrays_.begin(), arrays_.end(), offset, before) - arrays_.begin());
    }
    while (next_ < arrays_.size() && arrays_[next_].offset < offset) ++next_;
    if (next_ == arrays_.size() || arrays_[next_].offset != offset) return 0;
    return arrays_[next_++].count;
}

}  // namespace tavik::json::detail
