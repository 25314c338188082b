#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "json/detail/traits.hpp"

namespace tavik::json::detail {

// Where each object of a checked text holds a member named as a union's tag, but for its first
// member, so that a union whose tag comes later is read once, from its tag on, rather than stepped
// over to find the tag and read again. Members are noted as their keys are met, so the keys
// ascend; an object's notes follow those of the objects in its members before them.
class TagNotes {
  public:
    static constexpr std::size_t nowhere = SIZE_MAX;

    // `names`: the tags of the unions that the text may hold.
    explicit TagNotes(std::span<const std::string_view> names)
        : names_(names), members_(names.size()) {
        for (const std::string_view name : names) sieve_ |= std::uint64_t{1} << sieve_bit(name);
    }

    bool looks_for_none() const { return names_.empty(); }
    // A bit for each name's size and first byte: nearly every other key fails it at once, so
    // that a reader keeps its work on keys to the few that may be tags.
    std::uint64_t sieve() const { return sieve_; }
    static bool passes(std::uint64_t sieve, std::string_view key) {
        return sieve != 0 && !key.empty() && (sieve >> sieve_bit(key) & 1) != 0;
    }
    // A member after the first of the object at `object`, its key `name` standing at `key`.
    void note(std::size_t object, std::size_t key, std::string_view name);
    // The offset of the key of the first member after the first named `name` in the object at
    // `object`, or `nowhere`.
    std::size_t first(std::size_t object, std::string_view name) const;

  private:
    // The members of one name.
    class Members {
      public:
        void note(std::size_t object, std::size_t key) {
            members_.push_back(
                {static_cast<std::uint32_t>(object), static_cast<std::uint32_t>(key)});
        }
        std::size_t first(std::size_t object) const;

      private:
        struct Member {
            std::uint32_t object;
            std::uint32_t key;
        };
        std::vector<Member> members_;
        // The first member whose key may stand in the object asked for next.
        mutable std::size_t next_ = 0;
    };

    static unsigned sieve_bit(std::string_view name) {
        return static_cast<unsigned>(name.size() * 8 + static_cast<unsigned char>(name[0])) & 63;
    }

    std::span<const std::string_view> names_;
    std::uint64_t sieve_ = 0;
    std::vector<Members> members_;
};

}  // namespace tavik::json::detail
