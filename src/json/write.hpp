#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/mp11/algorithm.hpp>

#include "json/detail/append.hpp"
#include "json/detail/traits.hpp"

namespace tavik::json {

namespace detail {

template <class T>
void write_value(std::string& out, const T& value);

inline void write_name(std::string& out, std::string_view name) {
    out.push_back('"');
    out.append(name);
    out.append("\":", 2);
}

template <class R>
void write_fields(std::string& out, const R& record, bool first) {
    boost::mp11::mp_for_each<boost::mp11::mp_iota_c<field_count<R>>>([&](auto I) {
        using Field = boost::mp11::mp_at_c<fields<R>, decltype(I)::value>;
        if (!first || decltype(I)::value > 0) out.push_back(',');
        write_name(out, field_names<R>[decltype(I)::value]);
        write_value(out, record.*Field::pointer);
    });
}

template <class T>
void write_value(std::string& out, const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        append_string(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, double>) {
        append_double(out, value);
    } else if constexpr (std::is_same_v<T, usize>) {
        append_unsigned(out, value.value);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        append_signed(out, value);
    } else if constexpr (Integer<T>) {
        append_unsigned(out, value);
    } else if constexpr (Word<T>) {
        out.push_back('"');
        out.append(word_of(value));
        out.push_back('"');
    } else if constexpr (is_vector<T>) {
        out.push_back('[');
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out.push_back(',');
            write_value(out, value[i]);
        }
        out.push_back(']');
    } else if constexpr (is_optional<T>) {
        if (value) {
            write_value(out, *value);
        } else {
            out.append("null");
        }
    } else if constexpr (Union<T>) {
        constexpr auto& declaration = union_declaration<T>;
        const variant_of<T>& alternatives = value;
        if (alternatives.valueless_by_exception()) {
            out.append("null");
            return;
        }
        out.push_back('{');
        write_name(out, declaration.tag);
        boost::mp11::mp_with_index<variant_count<T>>(alternatives.index(), [&](auto I) {
            constexpr std::size_t index = decltype(I)::value;
            out.push_back('"');
            out.append(declaration.words[index]);
            out.push_back('"');
            write_fields(out, std::get<index>(alternatives), false);
        });
        out.push_back('}');
    } else if constexpr (Record<T>) {
        out.push_back('{');
        write_fields(out, value, true);
        out.push_back('}');
    } else {
        static_assert(Record<T>, "declare the type with TAVIK_RECORD, TAVIK_UNION or TAVIK_WORDS");
    }
}

}  // namespace detail

// Appends the compact JSON of `value` to `out`: fields in declared order, a union's tag first,
// words as strings. Writing never fails.
template <class T>
void write(std::string& out, const T& value) {
    detail::write_value(out, value);
}

// The compact JSON of `value`, in a buffer that starts with room for 128 bytes.
template <class T>
std::string write(const T& value) {
    std::string out;
    out.reserve(128);
    detail::write_value(out, value);
    return out;
}

// Writes an object member by member, for texts put together from several values.
class ObjectWriter {
  public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }

    template <class T>
    ObjectWriter& member(std::string_view key, const T& value) {
        if (!first_) out_.push_back(',');
        first_ = false;
        detail::append_string(out_, key);
        out_.push_back(':');
        detail::write_value(out_, value);
        return *this;
    }

    void close() { out_.push_back('}'); }

  private:
    std::string& out_;
    bool first_ = true;
};

}  // namespace tavik::json
