#pragma once

#include "base/result.hpp"
#include "companion/commands/settlement.hpp"
#include "json/arguments.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace companion {

// The shell's rejection texts for an argument: every failure names the argument and the command,
// then its reason; a missing key's reason (also given when the arguments are no JSON object) names
// the command and the key again.
std::string missing_key(std::string_view command, std::string_view key);
std::string invalid_argument(std::string_view command, std::string_view key, std::string_view reason);

// Reads a command's arguments by key, in order, stopping at the first that is missing or refused.
template <class Tuple>
tavik::Result<Tuple, Rejection> read_arguments(std::string_view command, std::string_view text,
                                               std::initializer_list<std::string_view> keys) {
    Tuple values{};
    if constexpr (std::tuple_size_v<Tuple> == 0) {
        return values;
    } else {
        auto parsed = tavik::json::Arguments::parse(text);
        if (!parsed) return tavik::fail(Rejection{missing_key(command, *keys.begin())});
        std::optional<Rejection> refused;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((refused ? void() : [&] {
                 auto key = keys.begin()[I];
                 auto read = parsed->template read<std::tuple_element_t<I, Tuple>>(key);
                 if (read) {
                     std::get<I>(values) = std::move(*read);
                 } else if (read.error().kind == tavik::json::ArgumentError::Kind::missing) {
                     refused = Rejection{missing_key(command, key)};
                 } else {
                     refused = Rejection{invalid_argument(command, key, read.error().message)};
                 }
             }()),
             ...);
        }(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
        if (refused) return tavik::fail(std::move(*refused));
        return values;
    }
}

}  // namespace companion
