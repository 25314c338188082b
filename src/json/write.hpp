/*
 * Writes typed values as compact JSON in two passes: written_size counts the bytes a value takes
 * by the same case split as write_value, and that count is handed to Output before write_value
 * appends. Each record's field heads and each union's alternative heads are laid out at compile
 * time into one array, so a name goes out with a single put. ObjectWriter builds an object a
 * member at a time and needs close called last for the closing brace. Any change to what
 * write_value puts must be matched in written_size and fields_size.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/mp11/algorithm.hpp>

#include "json/detail/append.hpp"
#include "json/detail/traits.hpp"

namespace tavik::json {

namespace detail {

// Declared ahead so that write_fields, defined before it, can write nested values.
template <class T>
void write_value(Output& out, const T& value);

// What is put before each of a set of names, `,"name":` (or before a union's alternative,
// `{"tag":"word"`), laid out once for the type, so that it goes out in one piece.
template <std::size_t count, std::size_t size>
struct Heads {
    std::array<char, size> text{};
    // One more start than heads, so head i spans starts[i] to starts[i + 1] and the last entry
    // closes the final head.
    std::array<std::size_t, count + 1> starts{};

    constexpr std::string_view operator[](std::size_t i) const {
        return {text.data() + starts[i], starts[i + 1] - starts[i]};
    }
};

// The heads of a kind, `Kind::parts` of each of `Kind::names`, laid out one after another.
template <class Kind>
constexpr std::size_t heads_size() {
    // For fields "id" and "name" the heads are ,"id": (6 bytes) and ,"name": (8 bytes), so the
    // size is 14.
    std::size_t size = 0;
    for (const std::string_view name : Kind::names) {
        for (const std::string_view part : Kind::parts(name)) size += part.size();
    }
    return size;
}

template <class Kind>
constexpr auto lay_out_heads() {
    constexpr std::size_t count = Kind::names.size();
    Heads<count, heads_size<Kind>()> heads;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        heads.starts[i] = at;
        for (const std::string_view part : Kind::parts(Kind::names[i])) {
            for (const char c : part) heads.text[at++] = c;
        }
    }
    // Closes the last head, so that operator[] works for index count - 1.
    heads.starts[count] = at;
    return heads;
}

template <class R>
struct FieldHeads {
    static constexpr const auto& names = field_names<R>;
    static constexpr std::array<std::string_view, 3> parts(std::string_view name) {
        // Every field head starts with a comma; write_fields drops it for a record's first field.
        return {",\"", name, "\":"};
    }
};

template <class U>
struct AlternativeHeads {
    static constexpr const auto& names = union_declaration<U>.words;
    static constexpr std::array<std::string_view, 5> parts(std::string_view word) {
        // A union's head opens the object and writes its tag member, so the fields after it always
        // take their commas and write_value adds the closing brace.
        return {"{\"", union_declaration<U>.tag, "\":\"", word, "\""};
    }
};

template <class R>
inline constexpr auto field_heads = lay_out_heads<FieldHeads<R>>();

template <class U>
inline constexpr auto alternative_heads = lay_out_heads<AlternativeHeads<U>>();

template <class R>
void write_fields(Output& out, const R& record, bool first) {
    boost::mp11::mp_for_each<boost::mp11::mp_iota_c<field_count<R>>>([&](auto I) {
        using Field = boost::mp11::mp_at_c<fields<R>, decltype(I)::value>;
        const std::string_view head = field_heads<R>[decltype(I)::value];
        // Only the first field of a plain record loses its comma, through substr(1).
        out.put(first && decltype(I)::value == 0 ? head.substr(1) : head);
        write_value(out, record.*Field::pointer);
    });
}

template <class T>
void write_value(Output& out, const T& value) {
    // The order of cases matters: a type convertible to string_view is written as a string before
    // any later case is tried.
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        append_string(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.put(value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, double>) {
        append_double(out, value);
    } else if constexpr (std::is_same_v<T, usize>) {
        append_unsigned(out, value.value);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        append_signed(out, value);
    } else if constexpr (Integer<T>) {
        append_unsigned(out, value);
    } else if constexpr (Word<T>) {
        out.put('"');
        out.put(word_of(value));
        out.put('"');
    } else if constexpr (is_vector<T>) {
        out.put('[');
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out.put(',');
            write_value(out, value[i]);
        }
        out.put(']');
    } else if constexpr (is_optional<T>) {
        if (value) {
            write_value(out, *value);
        } else {
            out.put("null");
        }
    } else if constexpr (Union<T>) {
        const variant_of<T>& alternatives = value;
        // A variant left valueless by an exception goes out as null, and written_size counts its 4
        // bytes to match.
        if (alternatives.valueless_by_exception()) {
            out.put("null");
            return;
        }
        boost::mp11::mp_with_index<variant_count<T>>(alternatives.index(), [&](auto I) {
            constexpr std::size_t index = decltype(I)::value;
            out.put(alternative_heads<T>[index]);
            write_fields(out, std::get<index>(alternatives), false);
        });
        out.put('}');
    } else if constexpr (Record<T>) {
        out.put('{');
        write_fields(out, value, true);
        out.put('}');
    } else {
        static_assert(Record<T>, "declare the type with TAVIK_RECORD, TAVIK_UNION or TAVIK_WORDS");
    }
}

// How many bytes `write_value` appends for `value`.
template <class T>
std::size_t written_size(const T& value);

template <class R>
std::size_t fields_size(const R& record, bool first) {
    std::size_t size = 0;
    boost::mp11::mp_for_each<boost::mp11::mp_iota_c<field_count<R>>>([&](auto I) {
        using Field = boost::mp11::mp_at_c<fields<R>, decltype(I)::value>;
        const bool comma = !first || decltype(I)::value > 0;
        // Two quotes and a colon make the 3; a record's first field "id" counts 0 + 2 + 3 = 5
        // bytes, "id":.
        size += comma + field_names<R>[decltype(I)::value].size() + 3;
        size += written_size(record.*Field::pointer);
    });
    return size;
}

template <class T>
std::size_t written_size(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return string_size(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        // The lengths of true and false.
        return value ? 4 : 5;
    } else if constexpr (std::is_same_v<T, double>) {
        return double_size(value);
    } else if constexpr (std::is_same_v<T, usize>) {
        return unsigned_size(value.value);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        return signed_size(value);
    } else if constexpr (Integer<T>) {
        return unsigned_size(value);
    } else if constexpr (Word<T>) {
        // The word and its two quotes.
        return word_of(value).size() + 2;
    } else if constexpr (is_vector<T>) {
        // Two brackets and one comma between each pair: 3 elements take 2 + 2 = 4 bytes, and an
        // empty vector takes 2.
        std::size_t size = value.empty() ? 2 : value.size() + 1;
        for (const auto& element : value) size += written_size(element);
        return size;
    } else if constexpr (is_optional<T>) {
        return value ? written_size(*value) : 4;
    } else if constexpr (Union<T>) {
        constexpr auto& declaration = union_declaration<T>;
        const variant_of<T>& alternatives = value;
        if (alternatives.valueless_by_exception()) return 4;
        return boost::mp11::mp_with_index<variant_count<T>>(alternatives.index(), [&](auto I) {
            constexpr std::size_t index = decltype(I)::value;
            // The 7 bytes are {" (2), ":" (3), the closing quote of the word (1) and the closing
            // brace (1); the fields follow with their commas.
            return declaration.tag.size() + declaration.words[index].size() + 7 +
                   fields_size(std::get<index>(alternatives), false);
        });
    } else {
        // Records reach this branch; the 2 are the braces.
        return 2 + fields_size(value, true);
    }
}

}  // namespace detail

// Appends the compact JSON of `value` to `out`: fields in declared order, a union's tag first,
// words as strings. Writing never fails.
template <class T>
void write(std::string& out, const T& value) {
    // The exact size is counted before anything is appended.
    detail::Output output(out, detail::written_size(value));
    detail::write_value(output, value);
}

// The compact JSON of `value`, in a buffer that starts with room for at least 128 bytes. Its
// size is counted first, so that a large text is laid out once, in a buffer of its own size.
template <class T>
std::string write(const T& value) {
    const std::size_t size = detail::written_size(value);
    std::string out;
    // Small texts still get 128 bytes of room, so later appends to the string need not grow it at
    // once.
    out.reserve(std::max<std::size_t>(128, size));
    {
        detail::Output output(out, size);
        detail::write_value(output, value);
    }
    return out;
}

// Writes an object member by member, for texts put together from several values.
class ObjectWriter {
  public:
    // The opening brace is written at once; nothing checks that close is called.
    explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }

    template <class T>
    ObjectWriter& member(std::string_view key, const T& value) {
        // Only the first member goes without a comma.
        const bool comma = !first_;
        first_ = false;
        // A comma if needed, the key as a JSON string, one byte for the colon, then the value.
        detail::Output output(out_, comma + detail::string_size(key) + 1 +
                                        detail::written_size(value));
        if (comma) output.put(',');
        detail::append_string(output, key);
        output.put(':');
        detail::write_value(output, value);
        return *this;
    }

    void close() { out_.push_back('}'); }

  private:
    std::string& out_;
    bool first_ = true;
};

}  // namespace tavik::json
