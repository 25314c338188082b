/*
 * Reads JSON text for typed readers and for checking a whole text. The peek, take, enter, next and
 * leave methods move a reader through one value or container step at a time, advancing index_ and
 * recording the first failure in fault_ with its byte offset. parse_value instead walks a whole
 * value in one loop; it can optionally build a Tree, count array elements and note the offsets of
 * keys that may be union tags. Strings without escapes are returned as views of the text, and
 * escaped ones are rebuilt in scratch_. Each opened container takes one level of remaining_depth_,
 * and each closed one gives that level back.
 */
#include "json/detail/text_source.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "json/detail/plain_bytes.hpp"
#include "json/detail/traits.hpp"
#include "json/utf8.hpp"

namespace tavik::json::detail {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Gives the value of one hex digit in either case, or -1 so that the caller can refuse the escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Stores a parsed number in a new tree leaf of the matching kind, keeping unsigned, signed and
// floating values apart.
void add_number(Tree& tree, const Number& number) {
    switch (number.kind) {
        case Number::Kind::unsigned_integer:
            tree.leaf(NodeKind::unsigned_integer).u = number.u;
            break;
        case Number::Kind::signed_integer:
            tree.leaf(NodeKind::signed_integer).i = number.i;
            break;
        case Number::Kind::floating:
            tree.leaf(NodeKind::floating).f = number.f;
            break;
    }
}

}  // namespace

// Steps over the four JSON whitespace bytes and returns the first other byte through byte(),
// without consuming it. A result of -1 means the text ended.
int TextSource::skip_whitespace() {
    const std::size_t size = text_.size();
    while (index_ < size) {
        const char c = text_[index_];
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return byte(index_);
        ++index_;
    }
    return -1;
}

bool TextSource::peek_error(Syntax fault) {
    // The fault is placed one past the byte looked at, clamped to the text's end: a stray '}' at
    // offset 4 is reported at offset 5.
    return fault_.set_at(std::string(message_of(fault)), std::min(text_.size(), index_ + 1));
}

// Classifies the next value by its first byte without taking it. A byte that starts no JSON value
// gives Shape::other, which is left for the reader to refuse.
bool TextSource::peek(Shape& shape) {
    const int c = whitespace();
    switch (c) {
        case -1:
            return peek_error(Syntax::eof_while_parsing_value);
        case 'n':
            shape = Shape::null;
            break;
        case 't':
        case 'f':
            shape = Shape::boolean;
            break;
        case '"':
            shape = Shape::string;
            break;
        case '[':
            shape = Shape::array;
            break;
        case '{':
            shape = Shape::object;
            break;
        default:
            shape = c == '-' || is_digit(static_cast<char>(c)) ? Shape::number : Shape::other;
    }
    return true;
}

bool TextSource::take_string(std::string_view& text) {
    // index_ stands on the opening quote, which the caller has peeked, so parsing starts just
    // after it.
    ++index_;
    return parse_str(text);
}

bool TextSource::take_number(Number& number) {
    // A minus is stepped over here and passed on as the sign, so parse_number starts at the first
    // digit.
    if (text_[index_] == '-') {
        ++index_;
        return parse_number(false, number);
    }
    return parse_number(true, number);
}

bool TextSource::take_bool(bool& value) {
    // The first byte, already peeked as t or f, picks the word; only its remaining letters are
    // checked.
    value = text_[index_++] == 't';
    return parse_ident(value ? "rue" : "alse");
}

bool TextSource::take_null() {
    ++index_;
    return parse_ident("ull");
}

bool TextSource::invalid_type(std::string_view expected) {
    std::string found;
    // The value met is read so that the message can name it. A scalar is read in full; an array or
    // object is only named. If reading the scalar fails, that fault stands instead.
    const int c = peek_byte();
    if (c == 'n') {
        if (!take_null()) return false;
        found = found_null;
    } else if (c == 't' || c == 'f') {
        bool value = false;
        if (!take_bool(value)) return false;
        found = describe_bool(value);
    } else if (c == '-' || (c >= '0' && c <= '9')) {
        Number number;
        if (!take_number(number)) return false;
        found = describe(number);
    } else if (c == '"') {
        std::string_view text;
        if (!take_string(text)) return false;
        found = describe_string(text);
    } else if (c == '[') {
        found = found_sequence;
    } else if (c == '{') {
        found = found_map;
    } else {
        return peek_error(Syntax::expected_some_value);
    }
    return fault_.set_at(detail::invalid_type(found, expected), index_);
}

bool TextSource::descend() {
    // Each container takes one level, and the fault comes when the count reaches zero: a start of
    // 3 allows two nested containers. The opening bracket is consumed only on success.
    if (--remaining_depth_ == 0) return peek_error(Syntax::recursion_limit_exceeded);
    ++index_;
    return true;
}

bool TextSource::enter_array(Seq&) {
    return descend();
}

bool TextSource::next_element(Seq& seq, bool& has) {
    int c = whitespace();
    if (c < 0) return peek_error(Syntax::eof_while_parsing_list);
    // has is false at ']'. The first element needs no comma and later ones must follow one, so "[1
    // 2" fails at the 2 and "[1,]" is a trailing comma.
    has = c != ']';
    if (!has) return true;
    if (seq.first) {
        seq.first = false;
        return true;
    }
    if (c != ',') return peek_error(Syntax::expected_list_comma_or_end);
    ++index_;
    c = whitespace();
    if (c == ']') return peek_error(Syntax::trailing_comma);
    // The text ended after a comma, where a value was due.
    if (c < 0) return peek_error(Syntax::eof_while_parsing_value);
    return true;
}

bool TextSource::leave_array(Seq&, bool ok) {
    return leave_container(ok, &TextSource::end_seq);
}

bool TextSource::enter_object(Map&) {
    return descend();
}

bool TextSource::next_key(Map& map, bool& has, std::string_view& key) {
    int c = whitespace();
    // A '}' ends the object here only where no comma came before it; a '}' after a comma is caught
    // below as a trailing comma.
    has = c != '}';
    if (!has) return true;
    // A comma is taken only between members. A comma before the first key falls to the first-key
    // case and fails below as a key that is not a string.
    if (c == ',' && !map.first) {
        ++index_;
        c = whitespace();
    } else if (c < 0) {
        return peek_error(Syntax::eof_while_parsing_object);
    } else if (map.first) {
        map.first = false;
    } else {
        return peek_error(Syntax::expected_object_comma_or_end);
    }
    if (c == '"') {
        // key_offset_ keeps where this key starts, at its opening quote, after index_ has moved
        // on.
        key_offset_ = index_++;
        return take_key(map.expected, key);
    }
    if (c == '}') return peek_error(Syntax::trailing_comma);
    return peek_error(c < 0 ? Syntax::eof_while_parsing_value : Syntax::key_must_be_a_string);
}

bool TextSource::take_key(std::string_view expected, std::string_view& key) {
    // When the text holds the expected name, key is that name itself rather than a view of the
    // text. The name and the byte after it are skipped without parsing: for "id", index_ moves 3
    // bytes.
    if (expected_name_at(text_, index_, expected)) {
        key = expected;
        index_ += expected.size() + 1;
        return true;
    }
    return parse_str(key);
}

bool TextSource::before_value(Map&) {
    const int c = whitespace();
    if (c == ':') {
        ++index_;
        return true;
    }
    // Text that ends where the colon was due counts as an unfinished object.
    return peek_error(c < 0 ? Syntax::eof_while_parsing_object : Syntax::expected_colon);
}

bool TextSource::leave_object(Map&, bool ok) {
    return leave_container(ok, &TextSource::end_map);
}

bool TextSource::leave_container(bool ok, bool (TextSource::*end)()) {
    // The level taken by descend is given back whether or not the container was read in full.
    ++remaining_depth_;
    if (ok) return (this->*end)();
    // The container is closed as far as it goes; the fault already met is the one reported.
    Fault met = std::move(fault_);
    (this->*end)();
    // Any fault that end records while stepping to the close is overwritten by the saved one, and
    // end's result is dropped.
    fault_ = std::move(met);
    fix();
    return false;
}

bool TextSource::end_seq() {
    // At ']' the array closes. If elements remain after the reader stopped, as in "[1,2,3]" left
    // after the 2, the fault is trailing characters; "[1,2,]" gives a trailing comma.
    const int c = whitespace();
    if (c == ']') {
        ++index_;
        return true;
    }
    if (c == ',') {
        ++index_;
        return peek_error(whitespace() == ']' ? Syntax::trailing_comma
                                              : Syntax::trailing_characters);
    }
    return peek_error(c < 0 ? Syntax::eof_while_parsing_list : Syntax::trailing_characters);
}

bool TextSource::end_map() {
    const int c = whitespace();
    if (c == '}') {
        ++index_;
        return true;
    }
    // A comma is reported as a trailing comma without looking past it.
    if (c == ',') return peek_error(Syntax::trailing_comma);
    return peek_error(c < 0 ? Syntax::eof_while_parsing_object : Syntax::trailing_characters);
}

bool TextSource::end() {
    // Only whitespace may follow the top value.
    if (whitespace() >= 0) return peek_error(Syntax::trailing_characters);
    return true;
}

bool TextSource::parse_ident(std::string_view rest) {
    // Each byte is consumed before it is compared, so the fault is raised with index_ past the
    // wrong byte. "nul" at the text's end is EOF, and "nulx" is an unexpected ident.
    for (const char expected : rest) {
        if (index_ == text_.size()) return error(Syntax::eof_while_parsing_value);
        if (text_[index_++] != expected) return error(Syntax::expected_some_ident);
    }
    return true;
}

bool TextSource::parse_number(bool positive, Number& number) {
    // start includes the minus, so the slice given to from_chars below carries the sign.
    const std::size_t start = positive ? index_ : index_ - 1;
    const std::size_t size = text_.size();
    const auto digit_at = [&](std::size_t i) { return i < size && is_digit(text_[i]); };
    if (index_ == size) return error(Syntax::eof_while_parsing_value);
    const char first = text_[index_++];
    std::uint64_t significand = 0;
    bool overflowed = false;
    bool nonzero = false;
    if (first == '0') {
        // A leading zero may not be followed by digits: "01" is refused, while "0.5" and "0e3" go
        // on.
        if (digit_at(index_)) return peek_error(Syntax::invalid_number);
    } else if (is_digit(first)) {
        nonzero = true;
        significand = static_cast<std::uint64_t>(first - '0');
        while (digit_at(index_)) {
            const auto digit = static_cast<std::uint64_t>(text_[index_++] - '0');
            // The test comes before multiplying, so the 64-bit significand never wraps.
            // "18446744073709551615" fits, while "18446744073709551616" sets overflowed and is
            // read as a double below; later digits are still consumed.
            if (significand > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                overflowed = true;
            } else if (!overflowed) {
                significand = significand * 10 + digit;
            }
        }
    } else {
        return error(Syntax::invalid_number);
    }
    // Counts the integer digits without the sign; they are used below to judge how large an
    // out-of-range double is.
    const std::size_t integer_digits = index_ - start - (positive ? 0 : 1);
    bool whole = true;
    std::int64_t leading_fraction_zeros = 0;
    if (index_ < size && text_[index_] == '.') {
        whole = false;
        ++index_;
        // A point needs a digit after it: "1." at the text's end is EOF, and "1.x" is an invalid
        // number.
        if (!digit_at(index_)) {
            return peek_error(index_ < size ? Syntax::invalid_number
                                            : Syntax::eof_while_parsing_value);
        }
        bool significant = false;
        for (; digit_at(index_); ++index_) {
            if (text_[index_] != '0') significant = true;
            // Counts the zeros before the first nonzero fraction digit: "0.00012" counts 3.
            if (!significant) ++leading_fraction_zeros;
        }
        // nonzero records whether any digit is not zero, which decides how a huge exponent is
        // read.
        nonzero = nonzero || significant;
    }
    std::int64_t exponent = 0;
    if (index_ < size && (text_[index_] == 'e' || text_[index_] == 'E')) {
        whole = false;
        ++index_;
        bool positive_exponent = true;
        if (index_ < size && (text_[index_] == '+' || text_[index_] == '-')) {
            positive_exponent = text_[index_++] == '+';
        }
        // A sign with nothing after it, as in "1e+", is EOF; a sign followed by a non-digit is an
        // invalid number.
        if (index_ == size) return error(Syntax::eof_while_parsing_value);
        const char lead = text_[index_++];
        if (!is_digit(lead)) return error(Syntax::invalid_number);
        std::int32_t value = lead - '0';
        while (digit_at(index_)) {
            const int digit = text_[index_++] - '0';
            // The exponent is kept within 32 bits before it grows. "1e99999999999" is out of
            // range, while "1e-99999999999" and "0e99999999999" read as zero with the number's
            // sign.
            if (value > (std::numeric_limits<std::int32_t>::max() - digit) / 10) {
                // An exponent beyond 32 bits: infinity is refused, zero is what it is.
                if (nonzero && positive_exponent) return error(Syntax::number_out_of_range);
                while (digit_at(index_)) ++index_;
                number.kind = Number::Kind::floating;
                number.f = positive ? 0.0 : -0.0;
                return true;
            }
            value = value * 10 + digit;
        }
        exponent = positive_exponent ? value : -value;
    }
    // Integers without a point or exponent stay exact. A positive one is unsigned, and a negative
    // one is signed while its magnitude is at most 2^63: "-9223372036854775808" is the lowest
    // int64 and "-9223372036854775809" becomes a double. "-0" becomes the double -0.0 so that its
    // sign survives.
    if (whole && !overflowed) {
        if (positive) {
            number.kind = Number::Kind::unsigned_integer;
            number.u = significand;
        } else if (significand == 0) {
            number.kind = Number::Kind::floating;
            number.f = -0.0;
        } else if (significand <= std::uint64_t{1} << 63) {
            number.kind = Number::Kind::signed_integer;
            // 0 - significand wraps in unsigned arithmetic, so a magnitude of 2^63 becomes the
            // lowest int64 without signed overflow.
            number.i = static_cast<std::int64_t>(0 - significand);
        } else {
            number.kind = Number::Kind::floating;
            number.f = -static_cast<double>(significand);
        }
        return true;
    }
    double value = 0;
    // from_chars reads the whole slice, sign included, so overflowed integers and all fractions or
    // exponents go through one path.
    const auto parsed = std::from_chars(text_.data() + start, text_.data() + index_, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too large is refused; too small to tell from zero reads as zero.
        const std::int64_t magnitude =
            (first == '0' ? -leading_fraction_zeros : static_cast<std::int64_t>(integer_digits)) +
            exponent;
        // magnitude is where the first significant digit stands. "1e400" gives 1 + 400 and is
        // refused, while "1e-400" gives 1 - 400 and "0.001e-330" gives -2 - 330, and both read as
        // zero.
        if (magnitude > 0) return error(Syntax::number_out_of_range);
        value = positive ? 0.0 : -0.0;
    }
    number.kind = Number::Kind::floating;
    number.f = value;
    return true;
}

inline bool TextSource::parse_str(std::string_view& text) {
    const std::size_t start = index_;
    bool not_ascii = false;
    const std::size_t end = run_stop<Stop::special>(text_, start, not_ascii);
    // With no escape before the closing quote, the string is a view of the source text and needs
    // no copy. UTF-8 is checked only if some byte was not ASCII.
    if (end < text_.size() && text_[end] == '"') {
        text = std::string_view(text_.data() + start, end - start);
        index_ = end + 1;
        return !not_ascii || check_utf8(text);
    }
    return parse_escaped_str(start, end, not_ascii, text);
}

bool TextSource::check_utf8(std::string_view text) {
    // A text already checked whole (checked_) is not validated again.
    return checked_ || is_valid_utf8(text) || error(Syntax::invalid_unicode_code_point);
}

// A string with escapes (or a fault): its runs and unescaped characters go to the scratch buffer.
bool TextSource::parse_escaped_str(std::size_t start, std::size_t end, bool not_ascii,
                                   std::string_view& text) {
    const char* data = text_.data();
    const std::size_t size = text_.size();
    // scratch_ is cleared for each escaped string, so the view returned into it lasts only until
    // the next escaped string is parsed.
    scratch_.clear();
    for (;;) {
        // index_ is set to the stopping byte, and is then moved past it before the byte is judged.
        index_ = end;
        if (end == size) return error(Syntax::eof_while_parsing_string);
        const char c = data[end];
        ++index_;
        if (c == '"') {
            scratch_.append(data + start, end - start);
            text = scratch_;
            return !not_ascii || check_utf8(text);
        }
        // Any other stop is a raw byte below 0x20, which a JSON string may not hold.
        if (c != '\\') return error(Syntax::control_character_while_parsing_string);
        scratch_.append(data + start, end - start);
        if (!parse_escape()) return false;
        start = index_;
        // not_ascii carries over from run to run, so a non-ASCII byte in any run still leads to
        // the UTF-8 check.
        end = run_stop<Stop::special>(text_, start, not_ascii);
    }
}

bool TextSource::parse_escape() {
    if (index_ == text_.size()) return error(Syntax::eof_while_parsing_string);
    switch (text_[index_++]) {
        case '"':
            scratch_.push_back('"');
            return true;
        case '\\':
            scratch_.push_back('\\');
            return true;
        case '/':
            scratch_.push_back('/');
            return true;
        case 'b':
            scratch_.push_back('\b');
            return true;
        case 'f':
            scratch_.push_back('\f');
            return true;
        case 'n':
            scratch_.push_back('\n');
            return true;
        case 'r':
            scratch_.push_back('\r');
            return true;
        case 't':
            scratch_.push_back('\t');
            return true;
        case 'u':
            return parse_unicode_escape();
        default:
            return error(Syntax::invalid_escape);
    }
}

bool TextSource::parse_unicode_escape() {
    std::uint32_t lead = 0;
    if (!decode_hex_escape(lead)) return false;
    // A trailing surrogate cannot open a pair and is refused.
    if (lead >= 0xDC00 && lead <= 0xDFFF)
        return error(Syntax::lone_leading_surrogate_in_hex_escape);
    // Outside the surrogate range the escape is a whole code point, appended as UTF-8.
    if (lead < 0xD800 || lead > 0xDBFF) {
        append_utf8(scratch_, lead);
        return true;
    }
    // A leading surrogate must be followed at once by the \u escape of a trailing one.
    for (const char expected : {'\\', 'u'}) {
        if (index_ == text_.size()) return error(Syntax::eof_while_parsing_string);
        if (text_[index_++] != expected) return error(Syntax::unexpected_end_of_hex_escape);
    }
    std::uint32_t trail = 0;
    if (!decode_hex_escape(trail)) return false;
    if (trail < 0xDC00 || trail > 0xDFFF) {
        return error(Syntax::lone_leading_surrogate_in_hex_escape);
    }
    append_utf8(scratch_, (((lead - 0xD800) << 10) | (trail - 0xDC00)) + 0x10000);
    return true;
}

bool TextSource::decode_hex_escape(std::uint32_t& value) {
    // With fewer than four bytes left, index_ moves to the text's end so that the EOF fault points
    // there.
    if (index_ + 4 > text_.size()) {
        index_ = text_.size();
        return error(Syntax::eof_while_parsing_string);
    }
    value = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = hex_value(text_[index_++]);
        if (digit < 0) return error(Syntax::invalid_escape);
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

// index_ stands on the key's opening quote. The key goes to the tree when one is built, and a
// colon must follow; the Map is a local one, since before_value looks only for the colon.
inline bool TextSource::parse_key(Tree* tree, std::string_view& key) {
    ++index_;
    if (!parse_str(key)) return false;
    if (tree != nullptr) tree->add_string(key, borrowed(key));
    Map map;
    return before_value(map);
}

// Iterative, so that only the nesting limit bounds how deep a text may go.
bool TextSource::parse_value(Tree* tree) {
    // One open container: its tree node, its counts_ entry (arrays only), the values finished in
    // it so far, the offset of its opening bracket (which also names it in tags_), and whether it
    // is an object.
    struct Open {
        std::uint32_t node;
        std::uint32_t counted;
        std::uint64_t count;
        std::uint32_t start;
        bool object;
    };
    // open holds one entry for each container still open, outermost first.
    Open open[nesting_limit];
    int depth = 0;
    // With no tags_ the sieve is 0, which TagNotes::passes never lets through, so a null tags_ is
    // never touched.
    const std::uint64_t tag_sieve = tags_ != nullptr ? tags_->sieve() : 0;
    for (;;) {
        const int c = whitespace();
        // complete means the value just read is finished, so enclosing containers may be closed.
        // It is false when a container was opened and its first value comes next.
        bool complete = true;
        switch (c) {
            case -1:
                return peek_error(Syntax::eof_while_parsing_value);
            case 'n':
                if (!take_null()) return false;
                if (tree != nullptr) tree->add_null();
                break;
            case 't':
            case 'f': {
                bool value = false;
                if (!take_bool(value)) return false;
                if (tree != nullptr) tree->add_bool(value);
                break;
            }
            case '"': {
                std::string_view text;
                ++index_;
                if (!parse_str(text)) return false;
                if (tree != nullptr) tree->add_string(text, borrowed(text));
                break;
            }
            case '[':
            case '{': {
                // start is the bracket's own offset, taken before descend consumes the bracket.
                const std::size_t start = index_;
                if (!descend()) return false;
                const bool object = c == '{';
                const std::uint32_t node =
                    tree != nullptr ? tree->open(object ? NodeKind::object : NodeKind::array) : 0;
                const std::uint32_t counted =
                    counts_ != nullptr && !object ? counts_->open(start) : 0;
                open[depth++] = Open{node, counted, 0, static_cast<std::uint32_t>(start), object};
                const int next = whitespace();
                // An empty container closes at once and gives back its level. complete stays true,
                // so it counts as one value of its parent.
                if (next == (object ? '}' : ']')) {
                    ++index_;
                    ++remaining_depth_;
                    --depth;
                    if (tree != nullptr) tree->close(node, 0);
                } else if (next < 0) {
                    return peek_error(object ? Syntax::eof_while_parsing_object
                                             : Syntax::eof_while_parsing_list);
                } else if (!object) {
                    complete = false;
                } else if (next != '"') {
                    return peek_error(Syntax::key_must_be_a_string);
                } else {
                    // The first key of an object is not noted in tags_; only later keys are noted,
                    // in the loop below.
                    std::string_view key;
                    if (!parse_key(tree, key)) return false;
                    complete = false;
                }
                break;
            }
            default: {
                if (c != '-' && !is_digit(static_cast<char>(c))) {
                    return peek_error(Syntax::expected_some_value);
                }
                Number number;
                if (!take_number(number)) return false;
                if (tree != nullptr) add_number(*tree, number);
            }
        }
        // Close every container that this value completes, then go on to the next value.
        while (complete) {
            // depth 0 means the top value is complete; whatever follows it is not looked at here.
            if (depth == 0) return true;
            Open& top = open[depth - 1];
            // count gains one for each finished value: in "[1,[2,3]]" the inner array closes with
            // 2, and so does the outer one.
            ++top.count;
            const int next = whitespace();
            if (next == (top.object ? '}' : ']')) {
                ++index_;
                ++remaining_depth_;
                --depth;
                if (tree != nullptr) tree->close(top.node, top.count);
                if (counts_ != nullptr && !top.object) counts_->close(top.counted, top.count);
                continue;
            }
            if (next != ',') {
                if (top.object) {
                    return peek_error(next < 0 ? Syntax::eof_while_parsing_object
                                               : Syntax::expected_object_comma_or_end);
                }
                return peek_error(next < 0 ? Syntax::eof_while_parsing_list
                                           : Syntax::expected_list_comma_or_end);
            }
            ++index_;
            const int after = whitespace();
            if (after < 0) return peek_error(Syntax::eof_while_parsing_value);
            // A comma right before the closing bracket is a trailing comma, as in "[1,]" or
            // "{\"a\":1,}".
            if (after == (top.object ? '}' : ']')) return peek_error(Syntax::trailing_comma);
            if (top.object) {
                if (after != '"') return peek_error(Syntax::key_must_be_a_string);
                // key_at is the offset of the key's opening quote, noted in tags_ together with
                // the object's opening offset.
                const std::size_t key_at = index_;
                std::string_view key;
                if (!parse_key(tree, key)) return false;
                // Only keys that pass the sieve reach the name comparison in note.
                if (TagNotes::passes(tag_sieve, key)) [[unlikely]] {
                    tags_->note(top.start, key_at, key);
                }
            }
            complete = false;
        }
    }
}

}  // namespace tavik::json::detail
