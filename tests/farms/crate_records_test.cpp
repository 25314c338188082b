// The crate board's records against the codec: the particulars their declarations carry (the sort
// words in their order, names in messages, the bundle union and the members it drops).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/crate_board.hpp"

namespace {

using namespace market::screens;

// Each record below an answer's own tag, as the crate board holds them.
struct InBundle {
    CrateBundle bundle;
};
// Registers the field with the codec, so the wrapper reads and writes as {"bundle":...}, as the
// expected outputs below show.
TAVIK_RECORD(InBundle, bundle)
struct InSort {
    CrateSort sort;
};
TAVIK_RECORD(InSort, sort)
struct InHead {
    CrateSortHead head;
};
TAVIK_RECORD(InHead, head)
struct InRow {
    CrateRow row;
};
TAVIK_RECORD(InRow, row)
struct InTable {
    CrateTable table;
};
TAVIK_RECORD(InTable, table)
struct InBoard {
    CrateBoard board;
};
TAVIK_RECORD(InBoard, board)

struct Probe : std::variant<InBundle, InSort, InHead, InRow, InTable, InBoard> {
    using variant::variant;
};
// Tags each alternative with a "kind" key, using the listed names in variant order. The chosen
// alternative's fields sit beside the tag, for example {"kind":"sort","sort":{...}}.
TAVIK_UNION(Probe, kind, bundle, sort, head, row, table, board)

std::string outcome(std::string_view text) {
    // Reads the whole text into a Probe. On success it writes the value back in canonical form,
    // otherwise it returns the error text, so each case compares one string.
    const auto read = tavik::json::read_answer<Probe>(text);
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// Holds views into string literals or into locals such as listed that outlive the expect_cases
// call.
struct Case {
    std::string_view input;
    std::string_view expected;
};

void expect_cases(std::initializer_list<Case> cases) {
    // Streams the input when a case fails, so the failing case can be identified.
    for (const auto& [input, expected] : cases) EXPECT_EQ(outcome(input), expected) << input;
}

// A cell in canonical form: a plain figure and the quiet tone.
constexpr std::string_view kCell = R"({"figure":{"kind":"plain","text":"3"},"tone":"quiet"})";

TEST(CrateBundle, ListedAndUnlistedBundles) {
    // The canonical listed bundle; the first case must produce it from scrambled keys and from
    // quality and figure given in their alternate forms.
    const std::string listed =
        R"({"kind":"bundle","bundle":{"kind":"listed","key":"k","name":"Linen","quality":"rare","cells":[)" +
        std::string(kCell) + "]}}";
    // The array form is positional: kind, key, name, quality, cells. An unlisted bundle drops key
    // and quality. An integer kind selects a variant by index, 0 or 1, and 2 is out of range. Tags
    // and quality words are case-sensitive. After the tag, an array must hold exactly the
    // variant's fields: 1 element for unlisted is too few, and 5 for listed is too many.
    expect_cases({
        {R"({"kind":"bundle","bundle":{"cells":[{"tone":"quiet","figure":["plain","3"]}],"quality":{"rare":null},"name":"Linen","key":"k","kind":"listed"}})",
         listed},
        {R"({"kind":"bundle","bundle":["listed","k","Name","rare",[]]})",
         R"({"kind":"bundle","bundle":{"kind":"listed","key":"k","name":"Name","quality":"rare","cells":[]}})"},
        // The members of the other variant are skipped, and never reach the page.
        {R"({"kind":"bundle","bundle":{"kind":"unlisted","name":"x","cells":[],"key":"k","quality":"rare"}})",
         R"({"kind":"bundle","bundle":{"kind":"unlisted","name":"x","cells":[]}})"},
        {R"({"kind":"bundle","bundle":{"kind":1,"name":"x","cells":[]}})",
         R"({"kind":"bundle","bundle":{"kind":"unlisted","name":"x","cells":[]}})"},
        {R"({"kind":"bundle","bundle":{"kind":2,"name":"x","cells":[]}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"bundle","bundle":{"kind":"Listed","key":"k","name":"x","quality":"rare","cells":[]}})",
         "unknown variant `Listed`, expected `listed` or `unlisted`"},
        {R"({"kind":"bundle","bundle":{"name":"x","cells":[]}})", "missing field `kind`"},
        {R"({"kind":"bundle","bundle":{"kind":"listed","name":"x","quality":"rare","cells":[]}})",
         "missing field `key`"},
        {R"({"kind":"bundle","bundle":{"kind":"listed","key":"k","name":"x","quality":"shiny","cells":[]}})",
         "unknown variant `shiny`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"({"kind":"bundle","bundle":["unlisted","x"]})",
         "invalid length 1, expected struct variant CrateBundle::Unlisted with 2 elements"},
        {R"({"kind":"bundle","bundle":["listed","k","x","rare",[],1]})",
         "invalid length 5, expected 4 elements in sequence"},
        {R"({"kind":"bundle","bundle":"listed"})",
         "invalid type: string \"listed\", expected internally tagged enum CrateBundle"},
    });
}

// The sort word is read from a plain string or from a one-key map whose value is null or {}. Any
// other map value, an empty or two-key map, and a non-string non-map are refused. Arrays must be
// exactly [by, descending], and descending must be a real boolean, not "true" or 1.
TEST(CrateSort, TheEightWordsAndTheirForms) {
    expect_cases({
        {R"({"kind":"sort","sort":["per_coin",true]})",
         R"({"kind":"sort","sort":{"by":"per_coin","descending":true}})"},
        {R"({"kind":"sort","sort":{"descending":false,"by":{"per_coin":null},"page":2}})",
         R"({"kind":"sort","sort":{"by":"per_coin","descending":false}})"},
        {R"({"kind":"sort","sort":{"by":{"for_sale":{}},"descending":false}})",
         R"({"kind":"sort","sort":{"by":"for_sale","descending":false}})"},
        {R"({"kind":"sort","sort":{"by":{"per_coin":1},"descending":false}})",
         "invalid type: integer `1`, expected unit"},
        {R"({"kind":"sort","sort":{"by":{},"descending":false}})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"sort","sort":{"by":{"net":null,"fill":null},"descending":false}})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"sort","sort":{"by":6,"descending":false}})",
         "invalid type: integer `6`, expected string or map"},
        {R"({"kind":"sort","sort":{"by":"PER_COIN","descending":false}})",
         "unknown variant `PER_COIN`, expected one of `crate`, `coins`, `price`, `fill`, "
         "`fill_cost`, `net`, `per_coin`, `for_sale`"},
        {R"({"kind":"sort","sort":{"by":"net","descending":"true"}})",
         "invalid type: string \"true\", expected a boolean"},
        {R"({"kind":"sort","sort":{"by":"net","descending":1}})",
         "invalid type: integer `1`, expected a boolean"},
        {R"({"kind":"sort","sort":{"descending":true}})", "missing field `by`"},
        {R"({"kind":"sort","sort":["net"]})",
         "invalid length 1, expected struct CrateSort with 2 elements"},
        {R"({"kind":"sort","sort":["net",true,false]})",
         "invalid length 3, expected 2 elements in sequence"},
        {R"({"kind":"sort","sort":"net"})",
         "invalid type: string \"net\", expected struct CrateSort"},

        {R"({"kind":"head","head":["fill_cost",false]})",
         R"({"kind":"head","head":{"by":"fill_cost","descending_first":false}})"},
        {R"({"kind":"head","head":{"by":"coins","descending_first":0}})",
         "invalid type: integer `0`, expected a boolean"},
        {R"({"kind":"head","head":["coins"]})",
         "invalid length 1, expected struct CrateSortHead with 2 elements"},
    });
}

// CrateSortHead takes by and descending_first, with the same positional rule: a one-element array
// is too short.
TEST(CrateTable, RowsTablesAndTheBoard) {
    // Counts are never compared: two sort heads for no column, a row with cells and no columns.
    const std::string table =
        R"({"crate_heading":{"label":"Crate","hint":"h","fit":{"kind":"chars","chars":28}},"crate_fit":{"kind":"fills"},"crate_sort":{"by":"crate","descending_first":false},"columns":[],"sorts":[{"by":"net","descending_first":true},{"by":"net","descending_first":false}],"bundle_heading":{"label":"Bundle","hint":"","fit":{"kind":"fills"}},"bundle_columns":[],"rows":[{"key":"c","name":"Crate","cells":[)" +
        std::string(kCell) + R"(],"bundles":[]}]})";
    // The same table in positional form, eight elements in CrateTable field order. The bundle
    // heading's fit is given as {"kind":"fills","chars":3} yet written as {"kind":"fills"}, so
    // members of a fit variant other than the one chosen are dropped.
    const std::string table_array =
        R"([["Crate","h",["chars",28]],["fills"],["crate",false],[],[["net",true],["net",false]],["Bundle","",{"kind":"fills","chars":3}],[],[["c","Crate",[[["plain","3"],"quiet"]],[]]]])";
    // The table array must have exactly 8 elements. Row and board cases show that the type errors
    // reach down to a bundle's cells, that a board with title and sort still lacks says, and that
    // a board array needs 4 elements.
    expect_cases({
        {R"({"kind":"table","table":)" + table_array + "}",
         R"({"kind":"table","table":)" + table + "}"},
        {R"({"kind":"table","table":[["Crate","h",["chars",28]],["fills"],["crate",false],[],[],["Bundle","",["fills"]],[],[],1]})",
         "invalid length 9, expected 8 elements in sequence"},
        {R"({"kind":"table","table":[["Crate","h",["chars",28]],["fills"],["crate",false],[],[],["Bundle","",["fills"]],[]]})",
         "invalid length 7, expected struct CrateTable with 8 elements"},
        {R"({"kind":"table","table":{"rows":null}})", "invalid type: null, expected a sequence"},

        {R"({"kind":"row","row":{"key":"c","name":"n","cells":[],"bundles":[{"kind":"unlisted","name":"x","cells":[7]}]}})",
         "invalid type: integer `7`, expected struct Cell"},
        {R"({"kind":"row","row":["c","n",[]]})",
         "invalid length 3, expected struct CrateRow with 4 elements"},
        {R"({"kind":"row","row":{"key":"c","name":"n","cells":{},"bundles":[]}})",
         "invalid type: map, expected a sequence"},

        {R"({"kind":"board","board":{"title":"t","sort":["net",true],"extra":1}})",
         "missing field `says`"},
        {R"({"kind":"board","board":{"title":null}})", "invalid type: null, expected a string"},
        {R"({"kind":"board","board":["t","s",["net",true]]})",
         "invalid length 3, expected struct CrateBoard with 4 elements"},
        {R"({"kind":"board","board":7})", "invalid type: integer `7`, expected struct CrateBoard"},
    });
}

}  // namespace
