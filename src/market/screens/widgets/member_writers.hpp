#pragma once

// The shared writers of widget members, for answers written member by member. Records declared
// with the codec write their widget fields the same way on their own.

#include <string>
#include <string_view>
#include <vector>

#include "json/write.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/stat_tile.hpp"
#include "market/screens/widgets/tone.hpp"

namespace market::screens {

inline void write_quality(tavik::json::ObjectWriter& object, Quality quality) {
    object.member("quality", quality);
}

inline void write_money(tavik::json::ObjectWriter& object, std::string_view key,
                        const Money& money) {
    object.member(key, money);
}

inline void write_tone(tavik::json::ObjectWriter& object, std::string_view key, Tone tone) {
    object.member(key, tone);
}

// The value only: the caller has written the member's name, or the figure is a list element.
inline void write_figure(std::string& out, const Figure& figure) {
    tavik::json::write(out, figure);
}

inline void write_figure_list(tavik::json::ObjectWriter& object, std::string_view key,
                              const std::vector<Figure>& figures) {
    object.member(key, figures);
}

inline void write_text_list(tavik::json::ObjectWriter& object, std::string_view key,
                            const std::vector<std::string>& texts) {
    object.member(key, texts);
}

inline void write_empty(tavik::json::ObjectWriter& object, const EmptyState& empty) {
    object.member("empty", empty);
}

inline void write_tiles(tavik::json::ObjectWriter& object, const std::vector<StatTile>& tiles) {
    object.member("tiles", tiles);
}

}  // namespace market::screens
