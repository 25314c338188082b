#pragma once

#include <bit>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "json/detail/array_counts.hpp"
#include "json/detail/fault.hpp"
#include "json/detail/messages.hpp"
#include "json/detail/number.hpp"
#include "json/detail/plain_bytes.hpp"
#include "json/detail/source.hpp"
#include "json/detail/tag_notes.hpp"
#include "json/detail/text_source.hpp"
#include "json/detail/traits.hpp"

namespace tavik::json::detail {

// Reads a union's content again from a text that the text reader has already checked whole, by
// the rules of a parsed tree: its faults carry no position, and below the union a tag may be a
// number. The content is the union's object without its tag member, or its array without the tag
// element (`skip`: from the offset of that member's key, or of that element, to the end of its
// value, over which the reader jumps). The text is read twice rather than held as a tree, which
// would take more than twice its size; being checked, it is read without checks, lists are sized
// from the counts noted while it was checked, and a union whose tag comes after its first member
// finds the tag where it was noted.
class CheckedTextSource {
  public:
    static constexpr std::size_t nowhere = SIZE_MAX;

    struct Span {
        std::size_t from = nowhere;
        std::size_t to = nowhere;
    };

    CheckedTextSource(std::string_view text, const ArrayCounts& counts, const TagNotes& tags,
                      std::size_t container, Span skip, Fault& fault)
        : text_(text),
          index_(container),
          lexer_(TextSource::checked(text, fault)),
          counts_(counts),
          tags_(tags),
          container_(container),
          skip_(skip),
          fault_(fault) {}

    Mode mode() const { return Mode::content; }
    Fault& fault() { return fault_; }
    // Where the reader stands, past any white space.
    std::size_t offset() {
        next_byte();
        return index_;
    }
    void seek(std::size_t offset) { index_ = offset; }
    // The offset of the opening quote of the last key read.
    std::size_t key_offset() const { return key_offset_; }
    // The offset of the key of the first member named `tag` but for the first member of the
    // object at `object`, as the checking reader noted it, or `nowhere`.
    std::size_t noted_tag(std::size_t object, std::string_view tag) const {
        return tags_.first(object, tag);
    }
    // Moves to the value of the member named `name` whose key stands at `key`.
    void seek_value(std::size_t key, std::string_view name) {
        index_ = key;
        std::string_view read;
        take_key(name, read);
        step_past();
    }

    bool peek(Shape& shape) {
        shape = shape_at[static_cast<unsigned char>(next_byte())];
        return true;
    }
    bool take_string(std::string_view& text) {
        const std::size_t start = index_ + 1;
        const std::size_t end = plain_end(start);
        if (end < text_.size() && text_[end] == '"') {
            text = text_.substr(start, end - start);
            index_ = end + 1;
            return true;
        }
        return by_lexer([&] { return lexer_.take_string(text); });
    }
    bool take_number(Number& number) {
        return by_lexer([&] { return lexer_.take_number(number); });
    }
    bool take_bool(bool& value) {
        return by_lexer([&] { return lexer_.take_bool(value); });
    }
    bool take_null() {
        return by_lexer([&] { return lexer_.take_null(); });
    }
    bool invalid_type(std::string_view expected);
    bool fail_here(std::string message) { return fault_.set(std::move(message)); }
    bool fail(std::string message) { return fault_.set(std::move(message)); }
    void fix() {}
    // Null, or an empty object: what a word's one-member object may hold.
    bool unit_here();
    // Steps over the value at the reader's place.
    bool skip() {
        return by_lexer([&] { return lexer_.skip(); });
    }

    struct Seq {
        bool first = true;
        std::uint64_t elements = 0;
    };
    bool enter_array(Seq& seq) {
        next_byte();
        seq.elements = counts_.at(index_);
        const bool tagged = index_ == container_ && skip_.from != nowhere;
        ++index_;
        if (!tagged) return true;
        seq.first = false;
        if (seq.elements > 0) --seq.elements;
        index_ = skip_.to;
        return true;
    }
    // How many elements the array holds (after the tag element of a union's content).
    std::uint64_t elements(const Seq& seq) const { return seq.elements; }
    bool next_element(Seq& seq, bool& has) {
        has = next_byte() != ']';
        if (has && !seq.first) ++index_;
        seq.first = false;
        return true;
    }
    // A record's array with elements beyond its fields.
    bool finish_record_array(Seq& seq, std::size_t consumed);
    bool leave_array(Seq&, bool ok) { return ok && step_past(); }

    struct Map {
        bool first = true;
        Span skip;
        // The tag of a union whose members are read on from its tag: a second one is refused.
        std::string_view tag;
        // The name the next key most likely has.
        std::string_view expected;
    };
    bool enter_object(Map& map) {
        next_byte();
        if (index_ == container_) map.skip = skip_;
        ++index_;
        return true;
    }
    void expect(Map& map, std::string_view name) { map.expected = name; }
    // The members of the object just entered, counted ahead.
    std::uint64_t members(const Map& map);
    bool next_key(Map& map, bool& has, std::string_view& key) {
        for (;;) {
            has = next_byte() != '}';
            if (!has) return true;
            if (!map.first) {
                ++index_;
                next_byte();
            }
            map.first = false;
            if (index_ != map.skip.from) break;
            index_ = map.skip.to;
        }
        key_offset_ = index_;
        take_key(map.expected, key);
        if (!map.tag.empty() && same_name(key, map.tag)) return fail(duplicate_field(map.tag));
        return true;
    }
    bool before_value(Map&) { return step_past(); }
    bool skip_value(Map&) { return skip(); }
    bool leave_object(Map&, bool ok) { return ok && step_past(); }

    // Steps over what is left of the object or array entered.
    bool skip_rest(Map& map);
    bool skip_rest(Seq& seq);

    // Whether the object at `object` holds a member named `key` besides the one whose key stands
    // at `first`.
    bool holds_another(std::size_t object, std::string_view key, std::size_t first) const;

  private:
    // What kind of value a byte starts, looked up rather than branched on.
    static constexpr std::array<Shape, 256> shape_at = [] {
        std::array<Shape, 256> shapes{};
        shapes.fill(Shape::number);
        shapes['n'] = Shape::null;
        shapes['t'] = Shape::boolean;
        shapes['f'] = Shape::boolean;
        shapes['"'] = Shape::string;
        shapes['['] = Shape::array;
        shapes['{'] = Shape::object;
        return shapes;
    }();

    int next_byte() {
        if (index_ < text_.size() && static_cast<unsigned char>(text_[index_]) > ' ') {
            return static_cast<unsigned char>(text_[index_]);
        }
        while (index_ < text_.size()) {
            const char c = text_[index_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
            ++index_;
        }
        return -1;
    }
    // Past the separator or closing bracket that comes next.
    bool step_past() {
        next_byte();
        ++index_;
        return true;
    }
    // The first quote or reverse solidus from `i` on.
    std::size_t plain_end(std::size_t i) const {
        bool not_ascii = false;
        return run_stop<Stop::quote>(text_, i, not_ascii);
    }
    void take_key(std::string_view expected, std::string_view& key) {
        const std::size_t start = index_ + 1;
        if (expected_name_at(text_, start, expected)) {
            key = expected;
            index_ = start + expected.size() + 1;
            return;
        }
        take_string(key);
    }
    // The rare steps (numbers, escapes, words, values stepped over) go through a text reader.
    template <class Step>
    bool by_lexer(Step step) {
        lexer_.seek(index_);
        const bool ok = step();
        index_ = lexer_.offset();
        return ok;
    }

    std::string_view text_;
    std::size_t index_;
    std::size_t key_offset_ = 0;
    TextSource lexer_;
    const ArrayCounts& counts_;
    const TagNotes& tags_;
    std::size_t container_;
    Span skip_;
    Fault& fault_;
};

}  // namespace tavik::json::detail
