#include "json/detail/tag_notes.hpp"

#include <algorithm>

namespace tavik::json::detail {

std::size_t TagNotes::first(std::size_t object, std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (same_name(name, names_[i])) return members_[i].first(object);
    }
    return nowhere;
}

std::size_t TagNotes::Members::first(std::size_t object) const {
    const auto before = [](const Member& member, std::size_t at) { return member.key < at; };
    if (next_ > members_.size() || (next_ > 0 && members_[next_ - 1].key >= object)) {
        next_ = static_cast<std::size_t>(
            std::lower_bound(members_.begin(), members_.end(), object, before) - members_.begin());
    }
    while (next_ < members_.size() && members_[next_].key < object) ++next_;
    // The object's own members come before any of an object around it, which opens before it.
    for (std::size_t i = next_; i < members_.size() && members_[i].object >= object; ++i) {
        if (members_[i].object == object) return members_[i].key;
    }
    return nowhere;
}

}  // namespace tavik::json::detail
