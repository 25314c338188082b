#pragma once

// How records, unions and word sets are declared for the codec (see docs/codec.md).

#include <array>
#include <cstddef>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

namespace tavik::json {

// A union's name in messages, its tag member and its variant words in the order of the
// std::variant's alternatives.
template <std::size_t N>
struct UnionDeclaration {
    std::string_view name;
    std::string_view tag;
    std::array<std::string_view, N> words;
};

// A trailing underscore is dropped from every declared name, so that C++ keywords can serve.
constexpr std::string_view declared_name(std::string_view name) {
    if (!name.empty() && name.back() == '_') name.remove_suffix(1);
    return name;
}

template <class... Words>
constexpr UnionDeclaration<sizeof...(Words)> declare_union(std::string_view name,
                                                           std::string_view tag, Words... words) {
    return {name, declared_name(tag), {declared_name(words)...}};
}

}  // namespace tavik::json

#define TAVIK_JSON_DETAIL_STRINGIZE_EACH(r, data, i, element) \
    BOOST_PP_COMMA_IF(i) BOOST_PP_STRINGIZE(element)

// A record: its fields in declared order; messages name it as `Type` ("struct Type").
#define TAVIK_RECORD(Type, ...)                                                  \
    BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))                               \
    [[maybe_unused]] constexpr std::string_view tavik_record_name(const Type*) { \
        return #Type;                                                            \
    }

// A tagged union: `Type` derives from std::variant of one record per variant; `tag` is the tag
// member's name and the words follow in the order of the alternatives.
#define TAVIK_UNION(Type, tag, ...)                                          \
    [[maybe_unused]] constexpr auto tavik_union(const Type*) {               \
        return ::tavik::json::declare_union(                                 \
            #Type, #tag,                                                     \
            BOOST_PP_SEQ_FOR_EACH_I(TAVIK_JSON_DETAIL_STRINGIZE_EACH, _,     \
                                    BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))); \
    }

// A union variant without fields whose content is never looked at: the members beside the tag,
// or the elements after it, are skipped whatever they hold. Without it an empty variant record
// refuses elements after the tag.
#define TAVIK_UNIT(Type)                                      \
    [[maybe_unused]] constexpr bool tavik_unit(const Type*) { \
        return true;                                          \
    }

// A word set: an enum whose enumerators are the words, in declared order.
#define TAVIK_WORDS(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)

// Fields of a record that may be left out (in the object form, and at the end of the array
// form); an absent one keeps the value the record is constructed with.
#define TAVIK_DEFAULTED(Type, ...)                                                         \
    [[maybe_unused]] constexpr auto tavik_defaulted(const Type*) {                         \
        return std::array{BOOST_PP_SEQ_FOR_EACH_I(TAVIK_JSON_DETAIL_STRINGIZE_EACH, _,     \
                                                  BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))}; \
    }
