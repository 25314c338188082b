#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tavik::json::detail {

// The end of a text being written, in room made beforehand for what comes: bytes are put without
// a string's bookkeeping for each. Room found short (which a right count never leaves) is made
// larger; the text is cut to what was written when the output goes.
class Output {
  public:
    Output(std::string& text, std::size_t room) : text_(text), at_(text.size()) {
        text_.resize(at_ + room);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { text_.resize(at_); }

    [[gnu::always_inline]] void put(char c) {
        if (at_ == text_.size()) make_room(1);
        text_[at_++] = c;
    }
    [[gnu::always_inline]] void put(std::string_view bytes) {
        const std::size_t size = bytes.size();
        if (size > text_.size() - at_) make_room(size);
        char* to = text_.data() + at_;
        if (size <= 16) {
            copy_short(to, bytes.data(), size);
        } else {
            std::memcpy(to, bytes.data(), size);
        }
        at_ += size;
    }

  private:
    // Most of what is put is a name, a word or a short text: copied here in two moves that may
    // overlap, rather than through a library call.
    [[gnu::always_inline]] static void copy_short(char* to, const char* from, std::size_t size) {
        if (size >= 8) {
            copy_two<std::uint64_t>(to, from, size);
        } else if (size >= 4) {
            copy_two<std::uint32_t>(to, from, size);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }
    template <class Word>
    static void copy_two(char* to, const char* from, std::size_t size) {
        Word head;
        Word tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + size - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + size - sizeof tail, &tail, sizeof tail);
    }

    void make_room(std::size_t more) { text_.resize(std::max(text_.size() * 2, at_ + more)); }

    std::string& text_;
    std::size_t at_;
};

}  // namespace tavik::json::detail
