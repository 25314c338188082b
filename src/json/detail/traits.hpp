#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include "json/declare.hpp"
#include "json/usize.hpp"

namespace tavik::json::detail {

// A C++ keyword can be a JSON name with a trailing underscore: `new_` is "new".
constexpr std::string_view json_name(const char* name) {
    return declared_name(name);
}

template <class T>
concept Union = requires {
    tavik_union(static_cast<const T*>(nullptr));
};

template <class T>
concept Record = boost::describe::has_describe_members<T>::value && requires {
    tavik_record_name(static_cast<const T*>(nullptr));
};

template <class T>
concept Word = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                  !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

template <class T>
inline constexpr bool is_vector = false;
template <class T, class A>
inline constexpr bool is_vector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

// How an integer field is named as what was expected ("u32", "i64").
template <Integer I>
constexpr std::string_view integer_name() {
    constexpr std::array<std::string_view, 4> unsigned_names{"u8", "u16", "u32", "u64"};
    constexpr std::array<std::string_view, 4> signed_names{"i8", "i16", "i32", "i64"};
    constexpr std::size_t slot = sizeof(I) == 1 ? 0 : sizeof(I) == 2 ? 1 : sizeof(I) == 4 ? 2 : 3;
    return std::is_signed_v<I> ? signed_names[slot] : unsigned_names[slot];
}

// Whether two names are the same. Names are short and compared often: up to 16 bytes, by two
// loads of each that may overlap rather than by a library call or a loop.
[[gnu::always_inline]] inline bool same_name(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const auto same_ends = [&](auto word) {
        constexpr std::size_t width = sizeof word;
        decltype(word) a_head, a_tail, b_head, b_tail;
        std::memcpy(&a_head, a.data(), width);
        std::memcpy(&b_head, b.data(), width);
        std::memcpy(&a_tail, a.data() + size - width, width);
        std::memcpy(&b_tail, b.data() + size - width, width);
        return ((a_head ^ b_head) | (a_tail ^ b_tail)) == 0;
    };
    if (size > 16) return std::memcmp(a.data(), b.data(), size) == 0;
    if (size >= 8) return same_ends(std::uint64_t{});
    if (size >= 4) return same_ends(std::uint32_t{});
    if (size == 0) return true;
    return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
}

// Whether `text` holds, from `at` on, the name `expected` and its closing quote: a plain key is
// then matched without a scan.
[[gnu::always_inline]] inline bool expected_name_at(std::string_view text, std::size_t at,
                                                    std::string_view expected) {
    const std::size_t size = expected.size();
    return size != 0 && size < text.size() - at && text[at + size] == '"' &&
           same_name(std::string_view(text.data() + at, size), expected);
}

// Records.
template <class R>
using fields = boost::describe::describe_members<R, boost::describe::mod_public>;

template <class R>
inline constexpr std::size_t field_count = boost::mp11::mp_size<fields<R>>::value;

template <class R>
inline constexpr auto field_names = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{
        json_name(boost::mp11::mp_at_c<fields<R>, I>::name)...};
}
(std::make_index_sequence<field_count<R>>());

template <class R>
inline constexpr std::string_view record_name = tavik_record_name(static_cast<const R*>(nullptr));

// A variant declared with TAVIK_UNIT.
template <class R>
constexpr bool is_unit() {
    if constexpr (requires { tavik_unit(static_cast<const R*>(nullptr)); }) {
        return tavik_unit(static_cast<const R*>(nullptr));
    } else {
        return false;
    }
}

// The fields that may be missing: the defaulted ones (any form) and the optional ones (object
// form).
template <class R>
constexpr std::uint64_t defaulted_fields() {
    std::uint64_t mask = 0;
    if constexpr (requires { tavik_defaulted(static_cast<const R*>(nullptr)); }) {
        constexpr auto names = tavik_defaulted(static_cast<const R*>(nullptr));
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((mask |=
              [&] {
                  for (const std::string_view name : names) {
                      if (name == boost::mp11::mp_at_c<fields<R>, I>::name) {
                          return std::uint64_t{1} << I;
                      }
                  }
                  return std::uint64_t{0};
              }()),
             ...);
        }
        (std::make_index_sequence<field_count<R>>());
    }
    return mask;
}

template <class R>
constexpr std::uint64_t optional_fields() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return ((is_optional<std::remove_cvref_t<
                         decltype(std::declval<R&>().*boost::mp11::mp_at_c<fields<R>, I>::pointer)>>
                     ? std::uint64_t{1} << I
                     : std::uint64_t{0}) |
                ... | std::uint64_t{0});
    }
    (std::make_index_sequence<field_count<R>>());
}

// Word sets.
template <class E>
using enumerators = boost::describe::describe_enumerators<E>;

template <class E>
inline constexpr std::size_t word_count = boost::mp11::mp_size<enumerators<E>>::value;

template <class E>
inline constexpr auto word_names = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{
        json_name(boost::mp11::mp_at_c<enumerators<E>, I>::name)...};
}
(std::make_index_sequence<word_count<E>>());

template <class E>
inline constexpr auto word_values = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<E, sizeof...(I)>{boost::mp11::mp_at_c<enumerators<E>, I>::value...};
}
(std::make_index_sequence<word_count<E>>());

// The word of a value; empty for a value outside the set, which no reader produces.
template <class E>
constexpr std::string_view word_of(E value) {
    for (std::size_t i = 0; i < word_count<E>; ++i) {
        if (word_values<E>[i] == value) return word_names<E>[i];
    }
    return {};
}

// Unions.
template <class U>
inline constexpr auto union_declaration = tavik_union(static_cast<const U*>(nullptr));

template <class... A>
std::variant<A...> variant_base(const std::variant<A...>*);

template <class U>
using variant_of = decltype(variant_base(static_cast<const U*>(nullptr)));

template <class U>
inline constexpr std::size_t variant_count = std::variant_size_v<variant_of<U>>;

// The type of a record's field, from its description.
template <class C, class M>
M member_type(M C::*);

template <class D>
using field_type = decltype(member_type(D::pointer));

// The types of a record's fields, or a union's alternatives.
template <class T>
struct parts_of {
    using type = variant_of<T>;
};
template <Record R>
struct parts_of<R> {
    using type = boost::mp11::mp_transform<field_type, fields<R>>;
};

// `Seen` and the records and unions that a `T` holds at any depth, each once; a record that holds
// itself is met once.
template <class Seen, class T>
struct reach_of {
    using type = Seen;
};
template <class Seen, class T>
using reach = typename reach_of<Seen, T>::type;

template <class Seen, class T, class A>
struct reach_of<Seen, std::vector<T, A>> {
    using type = reach<Seen, T>;
};
template <class Seen, class T>
struct reach_of<Seen, std::optional<T>> {
    using type = reach<Seen, T>;
};
template <class Seen, class T>
requires Record<T> || Union<T>
struct reach_of<Seen, T> {
    struct with_parts {
        template <class S, class R>
        using fn = boost::mp11::mp_fold<typename parts_of<R>::type, boost::mp11::mp_push_back<S, R>,
                                        reach>;
    };
    using type =
        boost::mp11::mp_eval_if_q<boost::mp11::mp_contains<Seen, T>, Seen, with_parts, Seen, T>;
};

template <class T>
using is_union = boost::mp11::mp_bool<Union<T>>;

template <class L>
struct tags_of;
template <class... U>
struct tags_of<boost::mp11::mp_list<U...>> {
    static constexpr std::array<std::string_view, sizeof...(U)> all{union_declaration<U>.tag...};
};

template <std::size_t N>
constexpr std::size_t distinct_names(const std::array<std::string_view, N>& names) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::find(names.begin(), names.begin() + i, names[i]) == names.begin() + i) ++count;
    }
    return count;
}

// The tags of the unions that a union's variants hold at any depth, each once.
template <class U>
inline constexpr auto inner_tags = [] {
    using Inner =
        boost::mp11::mp_copy_if<boost::mp11::mp_fold<variant_of<U>, boost::mp11::mp_list<>, reach>,
                                is_union>;
    constexpr auto& all = tags_of<Inner>::all;
    std::array<std::string_view, distinct_names(all)> names{};
    std::size_t count = 0;
    for (const std::string_view name : all) {
        if (std::find(names.begin(), names.begin() + count, name) == names.begin() + count) {
            names[count++] = name;
        }
    }
    return names;
}();

}  // namespace tavik::json::detail
