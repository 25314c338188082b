#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/chart_slot.hpp"

// What a panel's plot draws. Points and CSS lengths are the service's text, passed through unread.
namespace market::screens {

// Carried through to the page, which draws no dots.
struct Dot {
    std::string left;
    std::string top;

    bool operator==(const Dot&) const = default;
};
TAVIK_RECORD(Dot, left, top)

struct LineSeries {
    std::string name;
    Slot slot = Slot::one;
    // An SVG polyline's points in the drawing area's 0 to 100 units.
    std::string points;
    std::vector<Dot> dots;

    bool operator==(const LineSeries&) const = default;
};
TAVIK_RECORD(LineSeries, name, slot, points, dots)

struct Bar {
    Slot slot = Slot::one;
    std::string left;
    std::string width;
    std::string top;
    std::string height;

    bool operator==(const Bar&) const = default;
};
TAVIK_RECORD(Bar, slot, left, width, top, height)

struct PanelMarksLines {
    std::vector<LineSeries> series;

    bool operator==(const PanelMarksLines&) const = default;
};
TAVIK_RECORD(PanelMarksLines, series)

struct PanelMarksBars {
    std::vector<Bar> bars;

    bool operator==(const PanelMarksBars&) const = default;
};
TAVIK_RECORD(PanelMarksBars, bars)

struct PanelMarks : std::variant<PanelMarksLines, PanelMarksBars> {
    using variant::variant;
};
TAVIK_UNION(PanelMarks, kind, lines, bars)

}  // namespace market::screens
