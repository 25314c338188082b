// The turn-in board's and the quest sources' records against the codec: the word lists of the two
// choices, the names and field counts that the messages carry, and the forms that mix freely.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/turnin_board.hpp"
#include "market/screens/turnin_sources.hpp"

namespace {

using namespace market::screens;

// Reads text as T and returns either the value written back out or the error's text, so one string
// comparison covers accepted and refused inputs alike.
template <class T>
std::string outcome(std::string_view text) {
    const auto read = tavik::json::read_answer<T>(text);
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// One input and the string that outcome must return for it.
struct Case {
    std::string input;
    std::string expected;
};

template <class T>
void expect_cases(const std::vector<Case>& cases) {
    // Streaming the input makes a failure name the case that broke.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(outcome<T>(input), expected) << input;
    }
}

// A turn-in table in the array form: a quest heading of label "Quest", empty hint and fit
// ["fills"], then no columns and no rows.
constexpr std::string_view kTable = R"([["Quest","",["fills"]],[],[]])";

// A board of seven fields around the given sorts, shows and table, in the array form.
std::string board(std::string_view sorts, std::string_view shows = "[]",
                  std::string_view table = kTable) {
    // Seven elements in order: title "t", says "s", sort label "Sort", the sorts, show label
    // "Show", the shows and the table, matching the "TurnInBoard with 7 elements" message below.
    return R"({"kind":"ready","board":["t","s","Sort",)" + std::string(sorts) + R"(,"Show",)" +
           std::string(shows) + "," + std::string(table) + "]}";
}

// The written board around the given sorts, shows and rows.
std::string written(std::string_view sorts, std::string_view shows = "[]",
                    std::string_view rows = "[]") {
    // Every field named in declared order, with the heading's fit expanded from ["fills"] to
    // {"kind":"fills"}; this is what a board() input must read back as.
    return R"({"kind":"ready","board":{"title":"t","says":"s","sort_label":"Sort","sorts":)" +
           std::string(sorts) + R"(,"show_label":"Show","shows":)" + std::string(shows) +
           R"(,"table":{"quest_heading":{"label":"Quest","hint":"","fit":{"kind":"fills"}},"columns":[],"rows":)" +
           std::string(rows) + "}}}";
}

// The codec lists the words of each choice in these orders in its unknown-variant messages.
constexpr std::string_view kSorts = "one of `most_traded`, `cheapest`, `level`";
constexpr std::string_view kShows = "one of `listed`, `repeatable`, `every`";

TEST(TurnInBoards, ChoicesInEveryFormAreWrittenAsPlainWords) {
    // The one written form that each of the first four inputs must become.
    const std::string cheapest = written(R"([{"sort":"cheapest","label":"C","state":"current"}])");
    // Accepted: a choice as an object in any key order, as an array, or with its words as maps
    // whose value is null or {}; two identical shows are kept, in order. Refused: a map value of
    // 1, maps with no key or two keys, a bare number, a word differing in case, and an unknown
    // show. A short array is told with the struct's name, a long one only by count: 2 elements
    // name TurnInSortChoice, 4 give "3 elements in sequence". A field named twice is refused.
    expect_cases<TurnInAnswer>({
        {board(R"([{"state":"current","label":"C","sort":"cheapest"}])"), cheapest},
        {board(R"([["cheapest","C","current"]])"), cheapest},
        {board(R"([[{"cheapest":null},"C",{"current":null}]])"), cheapest},
        {board(R"([[{"cheapest":{}},"C",{"current":{}}]])"), cheapest},
        {board("[]", R"([["every","E","other"],["every","E","current"]])"),
         written(
             "[]",
             R"([{"show":"every","label":"E","state":"other"},{"show":"every","label":"E","state":"current"}])")},
        {board(R"([[{"cheapest":1},"C","other"]])"), "invalid type: integer `1`, expected unit"},
        {board(R"([[{},"C","other"]])"), "invalid value: map, expected map with a single key"},
        {board(R"([[{"level":null,"cheapest":null},"C","other"]])"),
         "invalid value: map, expected map with a single key"},
        {board(R"([[5,"C","other"]])"), "invalid type: integer `5`, expected string or map"},
        {board(R"([["Cheapest","C","other"]])"),
         "unknown variant `Cheapest`, expected " + std::string(kSorts)},
        {board("[]", R"([[{"hidden":1},"H","other"]])"),
         "unknown variant `hidden`, expected " + std::string(kShows)},
        {board(R"([["level","L"]])"),
         "invalid length 2, expected struct TurnInSortChoice with 3 elements"},
        {board("[]", R"([["listed","L","other",0]])"),
         "invalid length 4, expected 3 elements in sequence"},
        {board("[]", R"([["listed","L"]])"),
         "invalid length 2, expected struct TurnInShowChoice with 3 elements"},
        {board(R"([{"sort":"level","label":"L","label":null}])"), "duplicate field `label`"},
        {board(R"({})"), "invalid type: map, expected a sequence"},
    });
}

TEST(TurnInBoards, TheTableAndTheBoardInEveryForm) {
    // The row as written; the quest's escaped quotes and backslash survive the round trip.
    const std::string row = R"([{"quest":"q:\"1\"\\","key":"k","name":"n","cells":[]}])";
    // The table may come as an object, with fields in any order and an unknown extra dropped, or
    // as an array; rows likewise. Counts follow one rule at each level: a 3-field row or 2-field
    // table names the struct, a 5-field row or 9-field board gives the count only. Board fields
    // match by exact name, so "Title" leaves title missing, and a board lacking only table reports
    // table. At the answer level lengths count after the tag and the column points at the bad tag
    // value.
    expect_cases<TurnInAnswer>({
        {board(
             "[]", "[]",
             R"({"rows":[{"extra":[1],"cells":[],"name":"n","key":"k","quest":"q:\"1\"\\"}],"columns":[],"quest_heading":["Quest","",["fills"]]})"),
         written("[]", "[]", row)},
        {board("[]", "[]", R"([["Quest","",["fills"]],[],[["q:\"1\"\\","k","n",[]]]])"),
         written("[]", "[]", row)},
        {board("[]", "[]", R"([["Quest","",["fills"]],[],[["q","k","n"]]])"),
         "invalid length 3, expected struct TurnInRow with 4 elements"},
        {board("[]", "[]", R"([["Quest","",["fills"]],[],[["q","k","n",[],1]]])"),
         "invalid length 5, expected 4 elements in sequence"},
        {board("[]", "[]", R"([["Quest","",["fills"]],[],[{"quest":"q","key":"k","name":"n"}]])"),
         "missing field `cells`"},
        {board("[]", "[]", R"([["Quest","",["fills"]],[],[5]])"),
         "invalid type: integer `5`, expected struct TurnInRow"},
        {board("[]", "[]", R"([["Quest","",["fills"]],[]])"),
         "invalid length 2, expected struct TurnInTable with 3 elements"},
        {board("[]", "[]", R"("table")"),
         "invalid type: string \"table\", expected struct TurnInTable"},
        {R"({"kind":"ready","board":["t","s","Sort",[],"Show",[]]})",
         "invalid length 6, expected struct TurnInBoard with 7 elements"},
        {R"({"kind":"ready","board":["t","s","Sort",[],"Show",[],)" + std::string(kTable) +
             ",1,2]}",
         "invalid length 9, expected 7 elements in sequence"},
        {R"({"kind":"ready","board":{}})", "missing field `title`"},
        {R"({"kind":"ready","board":{"Title":"t","says":"s"}})", "missing field `title`"},
        {R"({"kind":"ready","board":{"title":5}})", "invalid type: integer `5`, expected a string"},
        {R"({"kind":"ready","board":{"title":"t","says":"s","sort_label":"","sorts":[],"show_label":"","shows":[]}})",
         "missing field `table`"},
        {R"(["ready"])",
         "invalid length 0, expected struct variant TurnInAnswer::Ready with 1 element"},
        {R"(["empty",["t","b",[]],["t","b",[]]])",
         "invalid length 2, expected 1 element in sequence"},
        {R"({"kind":"Ready"})",
         "unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15"},
        {R"({"kind":1})",
         "invalid type: integer `1`, expected variant identifier at line 1 column 9"},
    });
}

TEST(TurnInSources, SourcesInEveryFormAndTheirRefusals) {
    // The ready answer written out, with quality as the word rare and the heading's fit as
    // {"kind":"chars","chars":12}.
    const std::string ready =
        R"({"kind":"ready","sources":{"says":"s","item_heading":{"label":"Item","hint":"","fit":{"kind":"chars","chars":12}},"columns":[],"rows":[{"key":"k","item":"Hide","quality":"rare","cells":[]}]}})";
    // An item heading in the array form, its fit given as chars 12.
    const std::string heading = R"(["Item","",["chars",12]])";
    // Accepted: an object answer with fields reversed, quality as the map {"rare":{}} and an
    // unknown x in the row; the array form with the tag first; a gone answer as an array; and a
    // ready with no rows. Refused cases check the says type, the four-field counts of rows and of
    // the sources, unknown qualities (the codec lists seven), and rows or sources of the wrong
    // type. A duplicate says is refused, and a bare null is reported at column 4, the last
    // character of the token.
    expect_cases<TurnInSourcesAnswer>({
        {R"({"sources":{"rows":[{"cells":[],"quality":{"rare":{}},"item":"Hide","key":"k","x":0}],"columns":[],"item_heading":)" +
             heading + R"(,"says":"s"},"kind":"ready"})",
         ready},
        {R"(["ready",["s",)" + heading + R"(,[],[["k","Hide","rare",[]]]]])", ready},
        {R"(["gone","That quest is gone."])", R"({"kind":"gone","says":"That quest is gone."})"},
        {R"({"kind":"ready","sources":["s",)" + heading + R"(,[],[]]})",
         R"({"kind":"ready","sources":{"says":"s","item_heading":{"label":"Item","hint":"","fit":{"kind":"chars","chars":12}},"columns":[],"rows":[]}})"},
        {R"({"kind":"gone","says":null})", "invalid type: null, expected a string"},
        {R"({"kind":"ready","sources":["s",)" + heading + R"(,[],[["k","Hide","rare",[],1]]]})",
         "invalid length 5, expected 4 elements in sequence"},
        {R"({"kind":"ready","sources":["s",)" + heading + R"(,[],[["k","Hide","rare"]]]})",
         "invalid length 3, expected struct TurnInSourceRow with 4 elements"},
        {R"({"kind":"ready","sources":["s",)" + heading + R"(,[],[["k","Hide","shiny",[]]]]})",
         "unknown variant `shiny`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"({"kind":"ready","sources":["s",)" + heading + "]}",
         "invalid length 2, expected struct TurnInSources with 4 elements"},
        {R"({"kind":"ready","sources":["s",)" + heading + ",[],[],0]}",
         "invalid length 5, expected 4 elements in sequence"},
        {R"({"kind":"ready","sources":"s"})",
         "invalid type: string \"s\", expected struct TurnInSources"},
        {R"({"kind":"ready","sources":["s",)" + heading + R"(,[],{}]})",
         "invalid type: map, expected a sequence"},
        {R"({"kind":"ready","sources":["s",)" + heading + R"(,[],[null]]})",
         "invalid type: null, expected struct TurnInSourceRow"},
        {R"(["gone"])",
         "invalid length 0, expected struct variant TurnInSourcesAnswer::Gone with 1 element"},
        {R"(["ready"])",
         "invalid length 0, expected struct variant TurnInSourcesAnswer::Ready with 1 element"},
        {R"({"kind":"Ready"})",
         "unknown variant `Ready`, expected `ready` or `gone` at line 1 column 15"},
        {R"({"kind":"gone","says":"a","says":"b"})", "duplicate field `says`"},
        {R"(null)",
         "invalid type: null, expected internally tagged enum TurnInSourcesAnswer at line 1 column "
         "4"},
    });
}

}  // namespace
