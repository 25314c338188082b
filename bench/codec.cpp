// Reading and writing again a large board answer built of the widget records, beside a plain
// boost::json parse and serialize of the same text as the yardstick.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/usize.hpp"
#include "json/write.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/stat_tile.hpp"
#include "market/screens/widgets/tone.hpp"
#include "market/screens/table_widgets.hpp"

namespace bench_board {

using namespace market::screens;

struct Point {
    double at = 0;
    double value = 0;
};
TAVIK_RECORD(Point, at, value)

struct Row {
    std::string key;
    std::string name;
    Quality quality = Quality::common;
    std::vector<Cell> cells;
    std::vector<Point> trend;
};
TAVIK_RECORD(Row, key, name, quality, cells, trend)

struct BoardReady {
    std::vector<StatTile> tiles;
    std::vector<Heading> columns;
    std::vector<Row> rows;
};
TAVIK_RECORD(BoardReady, tiles, columns, rows)

struct BoardEmpty {
    EmptyState empty;
};
TAVIK_RECORD(BoardEmpty, empty)

struct Board : std::variant<BoardReady, BoardEmpty> {
    using variant::variant;
};
TAVIK_UNION(Board, kind, ready, empty)

Money money(int copper) {
    Money m;
    m.coins.push_back({std::to_string(copper / 10000), CoinUnit::gold});
    m.coins.push_back({std::to_string(copper / 100 % 100), CoinUnit::silver});
    m.coins.push_back({std::to_string(copper % 100), CoinUnit::copper});
    m.said = std::to_string(copper / 10000) + " gold " + std::to_string(copper / 100 % 100) +
             " silver " + std::to_string(copper % 100) + " copper";
    return m;
}

std::string board_text(int rows) {
    BoardReady board;
    for (int i = 0; i < 4; ++i) {
        board.tiles.push_back(StatTile{"Tile " + std::to_string(i), FigureMoney{money(i * 12345)},
                                       "+" + std::to_string(i) + "% since yesterday",
                                       static_cast<Tone>(i % 6)});
    }
    const char* labels[] = {"Item", "Buy at", "Sell at", "Profit", "Sold a day", "Stock"};
    for (int i = 0; i < 6; ++i) {
        board.columns.push_back(Heading{labels[i], std::string("What \"") + labels[i] + "\" means",
                                        i == 0 ? Fit{FitFills{}} : Fit{FitChars{8u + i}}});
    }
    for (int r = 0; r < rows; ++r) {
        Row row;
        row.key = "i:" + std::to_string(10000 + r);
        row.name = "Elixir of the Mongoose \xE2\x80\x94 batch " + std::to_string(r);
        row.quality = static_cast<Quality>(r % 7);
        for (int c = 0; c < 5; ++c) {
            row.cells.push_back(
                c % 2 == 0 ? Cell{FigureMoney{money(r * 97 + c * 1013)}, Tone::gold}
                           : Cell{FigurePlain{std::to_string(r % 300) + " a day"}, Tone::quiet});
        }
        for (int p = 0; p < 6; ++p) {
            row.trend.push_back(Point{p * 20.0, 12.5 + (r * 7 + p * 3) % 80 / 3.0});
        }
        board.rows.push_back(std::move(row));
    }
    return tavik::json::write(Board{std::move(board)});
}

const std::string& answer() {
    static const std::string text = board_text(12000);
    return text;
}

void ReadAndWrite(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        auto board = tavik::json::read_answer<Board>(text);
        std::string out = tavik::json::write(*board);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadAndWrite)->Unit(benchmark::kMillisecond);

void Read(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        auto board = tavik::json::read_answer<Board>(text);
        benchmark::DoNotOptimize(&board);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Read)->Unit(benchmark::kMillisecond);

void Write(benchmark::State& state) {
    const std::string& text = answer();
    const auto board = tavik::json::read_answer<Board>(text);
    for (auto _ : state) {
        std::string out = tavik::json::write(*board);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

// The yardstick: a generic parse into boost::json values and a serialize of them.
void BoostJsonParseAndSerialize(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        boost::json::value value = boost::json::parse(text);
        std::string out = boost::json::serialize(value);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BoostJsonParseAndSerialize)->Unit(benchmark::kMillisecond);

}  // namespace bench_board

BENCHMARK_MAIN();
