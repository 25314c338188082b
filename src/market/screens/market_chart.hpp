#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/chart_hover.hpp"
#include "market/screens/chart_keys.hpp"
#include "market/screens/chart_marks.hpp"
#include "market/screens/chart_table.hpp"
#include "market/screens/chart_ticks.hpp"
#include "market/screens/widgets/tone.hpp"

// The item page's market pane: a finished chart from the service, or its note that none can be
// drawn yet. Every text, position and figure is the service's.
namespace market::screens {

// The service's one-line verdict on the market, coloured by its tone.
struct Verdict {
    std::string says;
    Tone tone = Tone::plain;

    bool operator==(const Verdict&) const = default;
};
TAVIK_RECORD(Verdict, says, tone)

// One plot of the stack; the panels share the chart's horizontal axis.
struct Panel {
    std::string title;
    std::vector<LegendKey> legend;
    std::vector<Tick> y_ticks;
    std::vector<EndLabel> end_labels;
    PanelMarks marks;

    bool operator==(const Panel&) const = default;
};
TAVIK_RECORD(Panel, title, legend, y_ticks, end_labels, marks)

struct MarketChart {
    std::string title;
    Verdict verdict;
    std::vector<Panel> panels;
    std::vector<Tick> x_ticks;
    std::vector<HoverColumn> columns;
    DataTable table;

    bool operator==(const MarketChart&) const = default;
};
TAVIK_RECORD(MarketChart, title, verdict, panels, x_ticks, columns, table)

struct MarketChartViewDrawn {
    MarketChart chart;

    bool operator==(const MarketChartViewDrawn&) const = default;
};
TAVIK_RECORD(MarketChartViewDrawn, chart)

struct MarketChartViewWaiting {
    std::string title;
    std::string says;

    bool operator==(const MarketChartViewWaiting&) const = default;
};
TAVIK_RECORD(MarketChartViewWaiting, title, says)

struct MarketChartView : std::variant<MarketChartViewDrawn, MarketChartViewWaiting> {
    using variant::variant;
};
TAVIK_UNION(MarketChartView, kind, drawn, waiting)

}  // namespace market::screens
