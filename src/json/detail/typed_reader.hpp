/*
 * Turns JSON into typed values with templates that work on any source offering the same calls:
 * peek and take for scalars, enter, next and leave for arrays and objects. Each reader returns
 * false once a fault is set on the source, and callers stop at the first false. read_value picks
 * the reader by type; records accept an object or an array, with fields tracked in a 64-bit mask.
 * A union in text is checked whole, noting its tag span, array counts and inner tags, then read
 * again through a checked source; in a tree it is read through a reader that passes over the tag.
 */
#pragma once

// The one generic reader: every record, union, word set, list, text and number is read here, from
// a JSON text (TextSource), from a union's content in a text already checked (CheckedTextSource)
// or from a parsed tree (TreeSource).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/mp11/algorithm.hpp>

#include "json/detail/array_counts.hpp"
#include "json/detail/checked_text_source.hpp"
#include "json/detail/messages.hpp"
#include "json/detail/tag_notes.hpp"
#include "json/detail/text_source.hpp"
#include "json/detail/traits.hpp"
#include "json/detail/tree_source.hpp"

namespace tavik::json::detail {

// True only for TextSource; for it read_word captures the object and read_union checks the union
// whole before reading, and read_list does not reserve.
template <class Src>
inline constexpr bool from_text = std::is_same_v<Src, TextSource>;

// How a record is named in messages: "struct Money", or "struct variant Figure::Money".
struct RecordNaming {
    std::string_view record;
    std::string_view union_name;
    std::string_view word;

    // An empty union_name marks a plain record, as in {"Money", {}, {}}; a union variant gives the
    // union's name and word instead and leaves record empty.
    std::string what() const {
        return union_name.empty() ? expected_struct(record)
                                  : expected_struct_variant(union_name, word);
    }
};

template <class Src, class T>
bool read_value(Src& src, T& out);

template <class Src>
bool read_text(Src& src, std::string& out) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape != Shape::string) return src.invalid_type("a string");
    std::string_view text;
    if (!src.take_string(text)) return false;
    // Copies the text, since the view belongs to the source and out must not depend on it.
    out.assign(text);
    return true;
}

template <class Src>
bool read_bool(Src& src, bool& out) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape != Shape::boolean) return src.invalid_type("a boolean");
    return src.take_bool(out);
}

template <class Src>
bool read_double(Src& src, double& out) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape != Shape::number) return src.invalid_type("f64");
    Number number;
    if (!src.take_number(number)) return false;
    switch (number.kind) {
        case Number::Kind::unsigned_integer:
            out = static_cast<double>(number.u);
            break;
        case Number::Kind::signed_integer:
            out = static_cast<double>(number.i);
            break;
        case Number::Kind::floating:
            out = number.f;
            break;
    }
    return true;
}

template <class Src, class I>
bool read_integer(Src& src, I& out, std::string_view name) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape != Shape::number) return src.invalid_type(name);
    Number number;
    if (!src.take_number(number)) return false;
    // A floating number is refused even when integral: 3.0 read as i32 fails with invalid_type,
    // not invalid_value.
    if (number.kind == Number::Kind::floating) {
        return src.fail_here(invalid_type(describe(number), name));
    }
    const bool fits = number.kind == Number::Kind::unsigned_integer ? std::in_range<I>(number.u)
                                                                    : std::in_range<I>(number.i);
    if (!fits) return src.fail_here(invalid_value(describe(number), name));
    out = number.kind == Number::Kind::unsigned_integer ? static_cast<I>(number.u)
                                                        : static_cast<I>(number.i);
    return true;
}

template <class Src, class E>
bool match_word(Src& src, std::string_view text, E& out) {
    // Linear scan in declared order; the first name that same_name accepts wins. Unknown text
    // fails here, listing every word of E.
    for (std::size_t i = 0; i < word_count<E>; ++i) {
        if (same_name(word_names<E>[i], text)) {
            out = word_values<E>[i];
            return true;
        }
    }
    return src.fail_here(unknown_variant(text, word_names<E>));
}

// A word as an object: its one member names the word and holds a unit value.
template <class Src, class E>
bool read_word_object(Src& src, E& out) {
    typename Src::Map map;
    src.enter_object(map);
    // The count is judged before the key, so {"a":null,"b":null} fails as a map that must hold one
    // key, not as an unknown word.
    if (src.members(map) != 1) return src.fail(invalid_value(found_map, "map with a single key"));
    bool has = false;
    std::string_view key;
    src.next_key(map, has, key);
    if (!match_word(src, key, out)) return false;
    src.before_value(map);
    // The source decides what counts as unit; a tree source takes null, or an empty object outside
    // value mode.
    if (!src.unit_here()) return src.invalid_type("unit");
    return src.leave_object(map, src.skip_value(map));
}

template <class Src, class E>
bool read_word(Src& src, E& out) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape == Shape::string) {
        std::string_view text;
        return src.take_string(text) && match_word(src, text, out);
    }
    if (shape != Shape::object) return src.invalid_type("string or map");
    if constexpr (from_text<Src>) {
        // Read whole first: the member count is judged before the word.
        Tree tree;
        if (!src.capture(tree)) return false;
        // The captured object is node 0 of its own tree; content mode lets an empty object stand
        // for unit, and faults land in the text source's own fault.
        TreeSource held(tree, 0, Mode::content, src.fault());
        if (read_word_object(held, out)) return true;
        src.fix();
        return false;
    } else {
        return read_word_object(src, out);
    }
}

template <class Src, class T>
bool read_list(Src& src, std::vector<T>& out) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape != Shape::array) return src.invalid_type("a sequence");
    typename Src::Seq seq;
    if (!src.enter_array(seq)) return false;
    // Sources other than TextSource report the remaining count on entry, so for example a tree
    // array of 5 reserves 5 slots at once.
    if constexpr (!from_text<Src>) out.reserve(src.elements(seq));
    bool ok = true;
    for (;;) {
        bool has = false;
        if (!src.next_element(seq, has)) {
            ok = false;
            break;
        }
        if (!has) break;
        // Each element is appended first and read in place; on failure the partly read element
        // stays at the back of out.
        if (!read_value(src, out.emplace_back())) {
            ok = false;
            break;
        }
    }
    // Once the array is entered, every exit from the loop reaches leave_array, which receives the
    // outcome.
    return src.leave_array(seq, ok);
}

template <class Src, class R>
bool read_field(Src& src, R& out, std::size_t field) {
    // A record with no fields has nothing to dispatch on; otherwise field must be below
    // field_count<R>.
    if constexpr (field_count<R> == 0) {
        return true;
    } else {
        // mp_with_index turns the runtime field number into a compile-time one, so the matching
        // member pointer of fields<R> is read with its own type's reader.
        return boost::mp11::mp_with_index<field_count<R>>(field, [&](auto I) {
            using Field = boost::mp11::mp_at_c<fields<R>, decltype(I)::value>;
            return read_value(src, out.*Field::pointer);
        });
    }
}

// The field named `name`, or -1. Members mostly come in declared order, so the field after
// `last` is tried first; a source that found the name expected gives that very name back.
template <class R>
int find_field(std::string_view name, int last) {
    // With last = -1 the first field is tried first; after field 1 matched, a key for field 2 is
    // found without any scan.
    const auto next = static_cast<std::size_t>(last + 1);
    if (next < field_count<R> && (name.data() == field_names<R>[next].data() ||
                                  same_name(field_names<R>[next], name))) {
        return static_cast<int>(next);
    }
    for (std::size_t i = 0; i < field_count<R>; ++i) {
        if (same_name(field_names<R>[i], name)) return static_cast<int>(i);
    }
    return -1;
}

// The members of an object already entered, read into the record's fields.
template <class Src, class R>
bool read_members(Src& src, typename Src::Map& map, R& out) {
    // Bit i of seen marks field i as read, which is why a record is limited to 64 fields.
    static_assert(field_count<R> <= 64, "a record holds at most 64 fields");
    std::uint64_t seen = 0;
    int last = -1;
    bool ok = true;
    for (;;) {
        bool has = false;
        std::string_view key;
        const auto next = static_cast<std::size_t>(last + 1);
        // Tells the source the likely next name, or an empty view past the last field; this pairs
        // with the pointer test in find_field.
        src.expect(map, next < field_count<R> ? field_names<R>[next] : std::string_view{});
        if (!src.next_key(map, has, key)) {
            ok = false;
            break;
        }
        if (!has) break;
        const int field = find_field<R>(key, last);
        // Only known fields are checked for repeats: {"x":1,"x":2} fails at the second x, while a
        // repeated unknown key is skipped each time.
        if (field >= 0 && (seen >> field & 1) != 0) {
            ok = src.fail(duplicate_field(field_names<R>[field]));
            break;
        }
        if (!src.before_value(map)) {
            ok = false;
            break;
        }
        if (field < 0) {
            if (!src.skip_value(map)) {
                ok = false;
                break;
            }
            continue;
        }
        // last moves to this field so the next key tries the field after it first.
        seen |= std::uint64_t{1} << field;
        last = field;
        if (!read_field(src, out, static_cast<std::size_t>(field))) {
            ok = false;
            break;
        }
    }
    // Missing fields are judged only after a clean loop, in declared order: the first field
    // neither seen, defaulted nor optional is reported.
    if (ok) {
        constexpr std::uint64_t may_miss = defaulted_fields<R>() | optional_fields<R>();
        for (std::size_t field = 0; field < field_count<R>; ++field) {
            if ((seen >> field & 1) == 0 && (may_miss >> field & 1) == 0) {
                ok = src.fail(missing_field(field_names<R>[field]));
                break;
            }
        }
    }
    return ok;
}

template <class Src, class R>
bool read_record_object(Src& src, R& out) {
    typename Src::Map map;
    if (!src.enter_object(map)) return false;
    return src.leave_object(map, read_members(src, map, out));
}

// The elements of an array already entered, read as the record's fields in order.
template <class Src, class R>
bool read_elements(Src& src, typename Src::Seq& seq, R& out, const RecordNaming& naming) {
    // In array form only defaulted fields may be absent, optional ones may not; for fields (a, b,
    // c) with c defaulted, [1,2] reads a and b, while [1] fails at b with a length of 1.
    constexpr std::uint64_t may_miss = defaulted_fields<R>();
    bool ok = true;
    std::size_t consumed = 0;
    for (std::size_t field = 0; ok && field < field_count<R>; ++field) {
        bool has = false;
        if (!src.next_element(seq, has)) {
            ok = false;
            break;
        }
        if (!has) {
            // A defaulted field lets later fields still be tried; each further next_element finds
            // nothing left, so a later required field still fails.
            if ((may_miss >> field & 1) != 0) continue;
            ok = src.fail(
                invalid_length(field, expected_with_elements(naming.what(), field_count<R>)));
            break;
        }
        // consumed counts elements actually read, so finish_record_array can report extra elements
        // against it.
        ++consumed;
        ok = read_field(src, out, field);
    }
    return ok && src.finish_record_array(seq, consumed);
}

template <class Src, class R>
bool read_record_array(Src& src, R& out, const RecordNaming& naming) {
    typename Src::Seq seq;
    if (!src.enter_array(seq)) return false;
    return src.leave_array(seq, read_elements(src, seq, out, naming));
}

template <class Src, class R>
bool read_record(Src& src, R& out, const RecordNaming& naming) {
    Shape shape;
    if (!src.peek(shape)) return false;
    // Object form matches members by name; array form takes fields by position.
    if (shape == Shape::object) return read_record_object(src, out);
    if (shape == Shape::array) return read_record_array(src, out, naming);
    return src.invalid_type(naming.what());
}

// A union's tag: its word, or below the answer's own tag also the variant's number.
template <class Src, std::size_t N>
bool read_tag(Src& src, const UnionDeclaration<N>& declaration, std::size_t& variant) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape == Shape::string) {
        std::string_view text;
        if (!src.take_string(text)) return false;
        // A word tag is matched by name in declared order and gives its index, so the second word
        // gives variant 1.
        for (std::size_t i = 0; i < N; ++i) {
            if (same_name(declaration.words[i], text)) {
                variant = i;
                return true;
            }
        }
        return src.fail_here(unknown_variant(text, declaration.words));
    }
    // In content mode a number is the index itself: with N = 3, 2 picks the third variant, 3 fails
    // as out of range, and -1 or 1.5 fail as the wrong type.
    if (src.mode() == Mode::content && shape == Shape::number) {
        Number number;
        if (!src.take_number(number)) return false;
        if (number.kind != Number::Kind::unsigned_integer) {
            return src.fail(invalid_type(describe(number), "variant identifier"));
        }
        if (number.u < N) {
            variant = number.u;
            return true;
        }
        return src.fail(invalid_value(describe(number), expected_variant_index(N)));
    }
    return src.invalid_type("variant identifier");
}

// Finds the tag of a union held in a tree; the rest of its members (or elements) is its content.
template <std::size_t N>
bool read_tagged(TreeSource& src, const UnionDeclaration<N>& declaration, std::size_t& variant,
                 std::uint32_t& skip) {
    // TreeSource's peek, enter and next calls always return true, so their results go unchecked
    // here.
    Shape shape;
    src.peek(shape);
    if (shape == Shape::object) {
        TreeSource::Map map;
        src.enter_object(map);
        bool found = false;
        for (;;) {
            bool has = false;
            std::string_view key;
            src.next_key(map, has, key);
            if (!has) break;
            // The scan goes on after the tag is found, so a second tag member fails as a duplicate
            // even after the first tag was read.
            if (!same_name(key, declaration.tag)) continue;
            if (found) return src.fail(duplicate_field(declaration.tag));
            found = true;
            // next_key has moved onto the value, so key_index is the tag's key node, which the
            // content reader later passes over.
            skip = src.key_index();
            if (!read_tag(src, declaration, variant)) return false;
        }
        return found || src.fail(missing_field(declaration.tag));
    }
    if (shape == Shape::array) {
        TreeSource::Seq seq;
        src.enter_array(seq);
        bool has = false;
        src.next_element(seq, has);
        if (!has) return src.fail(missing_field(declaration.tag));
        // In array form the tag is the first element; its node index becomes the skipped element.
        skip = src.index();
        return read_tag(src, declaration, variant);
    }
    return src.invalid_type(expected_tagged_enum(declaration.name));
}

// Finds the tag of a union in a text and checks the rest of it, noting where the tag's member (or
// element) stands, how many elements each of its arrays holds and where the unions below hold
// their tags: the union is checked whole, whatever the place of the tag, before anything is read
// again from it.
template <std::size_t N>
bool read_tagged(TextSource& src, const UnionDeclaration<N>& declaration, std::size_t& variant,
                 CheckedTextSource::Span& skip, ArrayCounts& counts, TagNotes& tags) {
    Shape shape;
    if (!src.peek(shape)) return false;
    if (shape == Shape::object) {
        TextSource::Map map;
        if (!src.enter_object(map)) return false;
        bool found = false;
        bool ok = true;
        for (;;) {
            bool has = false;
            std::string_view key;
            if (!src.next_key(map, has, key)) {
                ok = false;
                break;
            }
            if (!has) break;
            // The tag member's span runs from its key to the end of its value, so the content
            // reader can pass over it whole.
            if (same_name(key, declaration.tag)) {
                if (found) {
                    ok = src.fail(duplicate_field(declaration.tag));
                    break;
                }
                found = true;
                skip.from = src.key_offset();
                if (!src.before_value(map) || !read_tag(src, declaration, variant)) {
                    ok = false;
                    break;
                }
                skip.to = src.offset();
                continue;
            }
            // Every other member is checked now, recording the array counts and inner tags that
            // the content reader relies on later.
            if (!src.before_value(map) || !src.check(counts, tags)) {
                ok = false;
                break;
            }
        }
        // A missing tag is reported only after every member was checked, so a fault inside an
        // earlier member comes first.
        if (ok && !found) ok = src.fail(missing_field(declaration.tag));
        return src.leave_object(map, ok);
    }
    if (shape == Shape::array) {
        // The array's count slot is opened at its starting offset before entering, and closed with
        // the element total once the scan ends, on failure too.
        const std::uint32_t array = counts.open(src.offset());
        TextSource::Seq seq;
        if (!src.enter_array(seq)) return false;
        bool has = false;
        bool ok = src.next_element(seq, has);
        if (ok && !has) ok = src.fail(missing_field(declaration.tag));
        skip.from = src.offset();
        if (ok) ok = read_tag(src, declaration, variant);
        skip.to = src.offset();
        // The tag counts as the first element; ["Money", 5, 6] closes with 3.
        std::uint64_t elements = 1;
        while (ok) {
            if (!src.next_element(seq, has)) {
                ok = false;
            } else if (!has) {
                break;
            } else if (!src.check(counts, tags)) {
                ok = false;
            } else {
                ++elements;
            }
        }
        counts.close(array, elements);
        return src.leave_array(seq, ok);
    }
    return src.invalid_type(expected_tagged_enum(declaration.name));
}

// Builds the chosen variant from the union's content.
template <class Src, class U>
bool read_variant(Src& content, std::size_t variant, U& out) {
    constexpr auto& declaration = union_declaration<U>;
    static_assert(declaration.words.size() == variant_count<U>,
                  "a union declares one word per alternative");
    return boost::mp11::mp_with_index<variant_count<U>>(variant, [&](auto I) {
        constexpr std::size_t index = decltype(I)::value;
        // emplace replaces any earlier alternative with a fresh one of the chosen index.
        auto& alternative = out.template emplace<index>();
        using Alternative = std::remove_reference_t<decltype(alternative)>;
        // A unit alternative takes nothing from the content; others are records named after the
        // union and the variant's word.
        if constexpr (is_unit<Alternative>()) return true;
        return read_record(content, alternative,
                           RecordNaming{{}, declaration.name, declaration.words[index]});
    });
}

// Builds the chosen variant from what follows the tag in the object or array already entered.
template <class Open, class U>
bool read_variant_after_tag(CheckedTextSource& src, Open& open, std::size_t variant, U& out) {
    constexpr auto& declaration = union_declaration<U>;
    return boost::mp11::mp_with_index<variant_count<U>>(variant, [&](auto I) {
        constexpr std::size_t index = decltype(I)::value;
        auto& alternative = out.template emplace<index>();
        using Alternative = std::remove_reference_t<decltype(alternative)>;
        // What follows the tag is read from the open container itself: a unit skips the rest, an
        // object reads its remaining members, an array its remaining elements as fields.
        if constexpr (is_unit<Alternative>()) {
            return src.skip_rest(open);
        } else if constexpr (std::is_same_v<Open, CheckedTextSource::Map>) {
            return read_members(src, open, alternative);
        } else {
            return read_elements(src, open, alternative,
                                 RecordNaming{{}, declaration.name, declaration.words[index]});
        }
    });
}

// A union below the answer's tag, in checked text. Its tag mostly comes first; a tag further on
// is found where the checking reader noted it and read first. Either way the members are then
// read once, in order, and the message is the one of a reader that looks for the tag before it
// reads anything else: a second tag outranks a fault met before it.
template <class U>
bool read_union(CheckedTextSource& src, U& out) {
    constexpr auto& declaration = union_declaration<U>;
    Shape shape;
    // The text was already checked whole, so the results of peek and enter go unchecked.
    src.peek(shape);
    const std::size_t start = src.offset();
    std::size_t variant = 0;
    if (shape == Shape::array) {
        CheckedTextSource::Seq seq;
        src.enter_array(seq);
        bool has = false;
        src.next_element(seq, has);
        // An empty array holds no tag: [] fails with the tag missing.
        if (!has) return src.fail(missing_field(declaration.tag));
        if (!read_tag(src, declaration, variant)) return false;
        return src.leave_array(seq, read_variant_after_tag(src, seq, variant, out));
    }
    if (shape != Shape::object) return src.invalid_type(expected_tagged_enum(declaration.name));
    CheckedTextSource::Map map;
    src.enter_object(map);
    bool has = false;
    std::string_view key;
    src.expect(map, declaration.tag);
    src.next_key(map, has, key);
    // The first key's offset is kept as the tag's place, which holds_another later sets apart from
    // any second tag.
    std::size_t tag = src.key_offset();
    if (has && same_name(key, declaration.tag)) {
        src.before_value(map);
        if (!read_tag(src, declaration, variant)) return false;
    } else {
        // The first key is not the tag, so the checking reader's note gives its offset. For
        // {"size":2,"kind":"Money"} the tag's value is read there, the reader seeks back to start,
        // re-enters the object and marks the tag's span as skipped, so size is then read in order.
        tag = src.noted_tag(start, declaration.tag);
        if (tag == CheckedTextSource::nowhere) return src.fail(missing_field(declaration.tag));
        src.seek_value(tag, declaration.tag);
        if (!read_tag(src, declaration, variant)) return false;
        const std::size_t end = src.offset();
        src.seek(start);
        map = CheckedTextSource::Map{};
        src.enter_object(map);
        map.skip = {tag, end};
    }
    map.tag = declaration.tag;
    if (read_variant_after_tag(src, map, variant, out)) return src.leave_object(map, true);
    if (src.holds_another(start, declaration.tag, tag)) {
        return src.fail(duplicate_field(declaration.tag));
    }
    return false;
}

template <class Src, class U>
bool read_union(Src& src, U& out) {
    constexpr auto& declaration = union_declaration<U>;
    std::size_t variant = 0;
    if constexpr (from_text<Src>) {
        Shape shape;
        if (!src.peek(shape)) return false;
        // start is taken once the value is known to be there, so the content reader re-reads this
        // same union from it with the noted counts, tags and tag span.
        const std::size_t start = src.offset();
        CheckedTextSource::Span skip;
        ArrayCounts counts;
        TagNotes tags(inner_tags<U>);
        if (!read_tagged(src, declaration, variant, skip, counts, tags)) return false;
        // Faults in the content get no position here; an enclosing record read from the text
        // gives them its own.
        CheckedTextSource content(src.text(), counts, tags, start, skip, src.fault());
        return read_variant(content, variant, out);
    } else {
        // The node is taken before read_tagged moves the source into the union, so the content
        // reader starts at the union itself.
        const std::uint32_t node = src.index();
        std::uint32_t skip = 0;
        if (!read_tagged(src, declaration, variant, skip)) return false;
        TreeSource held = src.content(node, skip);
        return read_variant(held, variant, out);
    }
}

template <class Src, class T>
bool read_value(Src& src, T& out) {
    // A usize is read through its value member; an optional is reset on null and otherwise read
    // into a freshly emplaced value.
    if constexpr (std::is_same_v<T, std::string>) {
        return read_text(src, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        return read_bool(src, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return read_double(src, out);
    } else if constexpr (std::is_same_v<T, usize>) {
        return read_integer(src, out.value, "usize");
    } else if constexpr (Integer<T>) {
        return read_integer(src, out, integer_name<T>());
    } else if constexpr (Word<T>) {
        return read_word(src, out);
    } else if constexpr (is_vector<T>) {
        return read_list(src, out);
    } else if constexpr (is_optional<T>) {
        Shape shape;
        if (!src.peek(shape)) return false;
        if (shape == Shape::null) {
            out.reset();
            return src.take_null();
        }
        return read_value(src, out.emplace());
    } else if constexpr (Union<T>) {
        return read_union(src, out);
    } else if constexpr (Record<T>) {
        return read_record(src, out, RecordNaming{record_name<T>, {}, {}});
    } else {
        static_assert(Record<T>, "declare the type with TAVIK_RECORD, TAVIK_UNION or TAVIK_WORDS");
        return false;
    }
}

}  // namespace tavik::json::detail
