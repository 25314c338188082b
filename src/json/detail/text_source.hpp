#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/detail/array_counts.hpp"
#include "json/detail/fault.hpp"
#include "json/detail/messages.hpp"
#include "json/detail/number.hpp"
#include "json/detail/source.hpp"
#include "json/detail/tag_notes.hpp"
#include "json/detail/tree.hpp"

namespace tavik::json::detail {

// Reads values straight from a JSON text, one token at a time, and checks or stores whole values
// where a reader needs them kept. Positions follow the reader's own walk: a fault in a value
// stands just after that value (or, for a container of the wrong kind, just before it), a fault
// about a record stands where the record's text ends.
class TextSource {
  public:
    TextSource(std::string_view text, Fault& fault) : text_(text), fault_(fault) {}
    // A reader of a text that a reader has checked whole already: its strings are known to be
    // UTF-8.
    static TextSource checked(std::string_view text, Fault& fault) {
        TextSource source(text, fault);
        source.checked_ = true;
        return source;
    }

    Mode mode() const { return Mode::text; }
    Fault& fault() { return fault_; }

    bool peek(Shape& shape);
    bool take_string(std::string_view& text);
    bool take_number(Number& number);
    bool take_bool(bool& value);
    bool take_null();
    // Refuses the value at the reader's place as of the wrong kind; always false.
    bool invalid_type(std::string_view expected);
    // A failure of the value just read, standing after it; always false.
    bool fail_here(std::string message) { return fault_.set_at(std::move(message), index_); }
    // A failure that the enclosing record places when it closes; always false.
    bool fail(std::string message) { return fault_.set(std::move(message)); }

    struct Seq {
        bool first = true;
    };
    bool enter_array(Seq& seq);
    bool next_element(Seq& seq, bool& has);
    // Elements beyond a record's fields are met when the array closes ("trailing characters").
    bool finish_record_array(Seq&, std::size_t) { return true; }
    bool leave_array(Seq& seq, bool ok);

    struct Map {
        bool first = true;
        // The name the next key most likely has.
        std::string_view expected;
    };
    bool enter_object(Map& map);
    // The name that the next key most likely has, which is then matched without a scan.
    void expect(Map& map, std::string_view name) { map.expected = name; }
    bool next_key(Map& map, bool& has, std::string_view& key);
    bool before_value(Map& map);
    bool skip_value(Map&) { return parse_value(nullptr); }
    bool leave_object(Map& map, bool ok);

    // Stores the value at the reader's place into `tree`, as one more value.
    bool capture(Tree& tree) { return parse_value(&tree); }
    // Checks the value at the reader's place and steps over it, counting its arrays' elements
    // into `counts` and noting its objects' members named as tags into `tags`.
    bool check(ArrayCounts& counts, TagNotes& tags) {
        counts_ = &counts;
        tags_ = tags.looks_for_none() ? nullptr : &tags;
        const bool ok = parse_value(nullptr);
        counts_ = nullptr;
        tags_ = nullptr;
        return ok;
    }
    // Steps over the value at the reader's place, checking it.
    bool skip() { return parse_value(nullptr); }
    // Whether a key came straight from the text (else from the unescaping buffer).
    bool borrowed(std::string_view key) const {
        return key.data() >= text_.data() && key.data() < text_.data() + text_.size();
    }
    // Gives a fault without a position the place where the reader stands.
    void fix() {
        if (!fault_.positioned) fault_.set_at(std::move(fault_.message), index_);
    }
    std::string_view text() const { return text_; }
    // The byte offset of the reader's place, and of the opening quote of the last key read.
    std::size_t offset() const { return index_; }
    std::size_t key_offset() const { return key_offset_; }
    void seek(std::size_t offset) { index_ = offset; }
    // Steps over white space; the byte that follows, or -1 at the end.
    int next_byte() { return whitespace(); }
    // Only white space may follow the value.
    bool end();

  private:
    // Most tokens follow the one before without white space: that case is decided here, inline.
    int whitespace() {
        if (index_ < text_.size() && static_cast<unsigned char>(text_[index_]) > ' ') {
            return byte(index_);
        }
        return skip_whitespace();
    }
    int skip_whitespace();
    int peek_byte() const { return index_ < text_.size() ? byte(index_) : -1; }
    int byte(std::size_t i) const { return static_cast<unsigned char>(text_[i]); }
    bool error(Syntax fault) { return fault_.set_at(std::string(message_of(fault)), index_); }
    bool peek_error(Syntax fault);
    bool parse_ident(std::string_view rest);
    bool parse_number(bool positive, Number& number);
    [[gnu::always_inline]] inline bool parse_str(std::string_view& text);
    [[gnu::noinline]] bool parse_escaped_str(std::size_t start, std::size_t end, bool not_ascii,
                                             std::string_view& text);
    bool check_utf8(std::string_view text);
    bool take_key(std::string_view expected, std::string_view& key);
    bool parse_escape();
    bool parse_unicode_escape();
    bool decode_hex_escape(std::uint32_t& value);
    [[gnu::always_inline]] inline bool parse_key(Tree* tree, std::string_view& key);
    bool parse_value(Tree* tree);
    bool descend();
    bool leave_container(bool ok, bool (TextSource::*end)());
    bool end_seq();
    bool end_map();

    std::string_view text_;
    Fault& fault_;
    std::size_t index_ = 0;
    std::size_t key_offset_ = 0;
    ArrayCounts* counts_ = nullptr;
    TagNotes* tags_ = nullptr;
    bool checked_ = false;
    // Opening the 128th level of arrays and objects is refused.
    static constexpr int nesting_limit = 128;
    int remaining_depth_ = nesting_limit;
    std::string scratch_;
};

}  // namespace tavik::json::detail
