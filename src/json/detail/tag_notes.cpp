/*
 * Keeps, for each tag name, the object and key offsets of the members that bear it, in the order
 * they are noted, and finds the first of them standing in a given object. Names that match no tag
 * are neither kept nor found.
 */
#include "json/detail/tag_notes.hpp"

#include "json/detail/ascending_notes.hpp"

namespace tavik::json::detail {

void TagNotes::note(std::size_t object, std::size_t key, std::string_view name) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // The sieve lets through some keys that are not tags; here they are matched by name and
        // dropped if none fits.
        if (same_name(name, names_[i])) {
            members_[i].note(object, key);
            return;
        }
    }
}

std::size_t TagNotes::first(std::size_t object, std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (same_name(name, names_[i])) return members_[i].first(object);
    }
    return nowhere;
}

std::size_t TagNotes::Members::first(std::size_t object) const {
    // next_ is kept between calls, so a later lookup starts from where this one left it.
    next_ = first_from(members_, next_, object, &Member::key);
    // The object's own members come before any of an object around it, which opens before it.
    for (std::size_t i = next_; i < members_.size() && members_[i].object >= object; ++i) {
        if (members_[i].object == object) return members_[i].key;
    }
    return nowhere;
}

}  // namespace tavik::json::detail
