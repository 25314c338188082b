#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavik::json::detail {

// The element count of every array of a checked text, by the offset of its opening bracket, so
// that a list read again from the text is sized once. Arrays are noted as they open, so the
// offsets ascend; a reader that goes through the text in order finds each at once.
class ArrayCounts {
  public:
    std::uint32_t open(std::size_t offset) {
        arrays_.push_back({static_cast<std::uint32_t>(offset), 0});
        return static_cast<std::uint32_t>(arrays_.size() - 1);
    }
    void close(std::uint32_t array, std::uint64_t count) {
        arrays_[array].count = static_cast<std::uint32_t>(count);
    }
    // The count of the array that opens at `offset`, which was noted.
    std::uint64_t at(std::size_t offset) const;

  private:
    struct Array {
        std::uint32_t offset;
        std::uint32_t count;
    };
    std::vector<Array> arrays_;
    mutable std::size_t next_ = 0;
};

}  // namespace tavik::json::detail
