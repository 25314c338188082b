/*
 * Holds the out-of-line steps of CheckedTextSource: building a type-mismatch message from the
 * value in place, and the walks that look ahead over or skip members and elements. members and
 * unit_here restore index_ after looking ahead, so the reader stays where it was. holds_another
 * scans with a separate checked TextSource and leaves this reader untouched.
 */
#include "json/detail/checked_text_source.hpp"

namespace tavik::json::detail {

bool CheckedTextSource::invalid_type(std::string_view expected) {
    Shape shape;
    // The take_* calls below move the reader past the value being described; only its text goes
    // into the message.
    peek(shape);
    std::string found;
    switch (shape) {
        case Shape::null:
            found = found_null;
            break;
        case Shape::boolean: {
            bool value = false;
            take_bool(value);
            found = describe_bool(value);
            break;
        }
        case Shape::string: {
            std::string_view text;
            take_string(text);
            found = describe_string(text);
            break;
        }
        case Shape::array:
            found = found_sequence;
            break;
        case Shape::object:
            found = found_map;
            break;
        // Number is the shape table's default, so any other leading byte is read as a number.
        default: {
            Number number;
            take_number(number);
            found = describe(number);
        }
    }
    return fault_.set(detail::invalid_type(found, expected));
}

bool CheckedTextSource::unit_here() {
    const int c = next_byte();
    if (c == 'n') return true;
    if (c != '{') return false;
    // Looks one byte past the brace and then goes back, so `{}` counts as a unit while the reader
    // stays on its opening brace.
    const std::size_t at = index_;
    ++index_;
    const bool empty = next_byte() == '}';
    index_ = at;
    return empty;
}

bool CheckedTextSource::finish_record_array(Seq& seq, std::size_t consumed) {
    std::size_t more = 0;
    bool has = false;
    while (next_element(seq, has) && has && skip()) ++more;
    if (more == 0) return true;
    // With consumed = 2 and two extra elements, the reported length is 4, measured against what
    // two elements allow.
    return fail(invalid_length(consumed + more, expected_in_sequence(consumed)));
}

std::uint64_t CheckedTextSource::members(const Map& map) {
    const std::size_t at = index_;
    // Counting uses a copy of the map, so the caller's first flag and skip span are left as they
    // were.
    Map ahead = map;
    std::uint64_t count = 0;
    bool has = false;
    std::string_view key;
    while (next_key(ahead, has, key) && has && before_value(ahead) && skip()) ++count;
    index_ = at;
    return count;
}

bool CheckedTextSource::skip_rest(Map& map) {
    bool has = false;
    std::string_view key;
    for (;;) {
        if (!next_key(map, has, key)) return false;
        if (!has) return true;
        if (!before_value(map) || !skip()) return false;
    }
}

bool CheckedTextSource::skip_rest(Seq& seq) {
    bool has = false;
    for (;;) {
        if (!next_element(seq, has)) return false;
        if (!has) return true;
        if (!skip()) return false;
    }
}

bool CheckedTextSource::holds_another(std::size_t object, std::string_view key,
                                      std::size_t first) const {
    TextSource scan = TextSource::checked(text_, fault_);
    scan.seek(object);
    TextSource::Map map;
    bool has = false;
    std::string_view name;
    scan.enter_object(map);
    while (scan.next_key(map, has, name) && has) {
        if (name == key && scan.key_offset() != first) return true;
        if (!scan.before_value(map) || !scan.skip()) break;
    }
    return false;
}

}  // namespace tavik::json::detail
