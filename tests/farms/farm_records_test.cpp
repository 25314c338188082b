// The farming board's records against the codec: the particulars their declarations carry (the
// three word sets in their order, names in messages, the list union below the answer's tag, the
// filter form's records).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/farm_board.hpp"

namespace {

using namespace market::screens;

// Each record below an answer's own tag, as the farming board holds them.
struct InFilter {
    FarmFilter filter;
};
// Registers each wrapper's single field with the codec under the name given, as with the crate
// records.
TAVIK_RECORD(InFilter, filter)
struct InList {
    FarmList list;
};
TAVIK_RECORD(InList, list)
struct InTable {
    FarmTable table;
};
TAVIK_RECORD(InTable, table)
struct InRow {
    FarmRow row;
};
TAVIK_RECORD(InRow, row)
struct InForm {
    std::vector<FarmFilterRow> filters;
    std::vector<FarmZone> zones;
    std::vector<FarmKindChoice> kinds;
};
// Holds three lists beside each other in one record, so the form case reads filters, zones and
// kinds as sibling keys of the tag.
TAVIK_RECORD(InForm, filters, zones, kinds)
struct InBoard {
    FarmBoard board;
};
TAVIK_RECORD(InBoard, board)

// A field after the keep word shows that reading goes on past whatever was skipped.
struct InKeep {
    // FarmKeep keeps only its tag, as the keep cases show; anything else inside it must be
    // skipped.
    FarmKeep keep;
    std::string after;
};
TAVIK_RECORD(InKeep, keep, after)

struct Probe : std::variant<InFilter, InList, InTable, InRow, InForm, InBoard, InKeep> {
    using variant::variant;
};
// Alternative names follow variant order: filter, list, table, row, form, board, keep. Form's
// three fields sit directly beside the tag instead of under one key.
TAVIK_UNION(Probe, kind, filter, list, table, row, form, board, keep)

std::string outcome(std::string_view text) {
    // Reads the whole text into a Probe, then writes it canonically or returns the error text.
    const auto read = tavik::json::read_answer<Probe>(text);
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// Owns its strings, since many cases are built at run time by concatenation.
struct Case {
    std::string input;
    std::string expected;
};

void expect_cases(const std::vector<Case>& cases) {
    // Streams the input when a case fails, so the failing case can be identified.
    for (const auto& [input, expected] : cases) EXPECT_EQ(outcome(input), expected) << input;
}

// A filter read from `filter` (the members of a FarmFilter object, or its array form).
std::string in_filter(std::string_view filter) {
    // Wraps filter text under the filter alternative's tag; the text is not checked here.
    return R"({"kind":"filter","filter":)" + std::string(filter) + "}";
}

// The seven bound fields in declared order, as the unknown-variant messages list them.
constexpr std::string_view kFields =
    "one of `level`, `spawns`, `respawn`, `per_kill`, `chance`, `kills`, `sold`";

TEST(FarmFilter, WordsTextsAndBounds) {
    // A valid sort member appended to the error cases, so that only the member under test is
    // wrong.
    const std::string sort = R"("sort":{"by":"per_kill","descending":true})";
    // The shared opening of the canonical output for filters whose zone is "z".
    const std::string canonical_head = R"({"kind":"filter","filter":{"zone":"z","kind":)";
    // Words are matched exactly, so "Level" and "level " with a trailing space are refused. Sort
    // knows twelve words, kind six, and bounds seven fields. Bound values must be strings, so 5 is
    // refused. {} first reports zone, the first declared field. The array form needs exactly 6
    // elements.
    expect_cases({
        // Any key order, an extra key, one-key words and array bounds: the one written form.
        {in_filter(
             R"({"sort":["level",false],"page":2,"bounds":[["level","10","20"],{"to":"","from":"abc","field":{"level":null}},["level","",""]],"item":" x ","mob":"","kind":{"boss":null},"zone":"z"})"),
         canonical_head +
             R"("boss","mob":"","item":" x ","bounds":[{"field":"level","from":"10","to":"20"},{"field":"level","from":"abc","to":""},{"field":"level","from":"","to":""}],"sort":{"by":"level","descending":false}}})"},
        {in_filter(R"(["z",{"rare_elite":{}},"m","i",[],["kills_for",true]])"),
         canonical_head +
             R"("rare_elite","mob":"m","item":"i","bounds":[],"sort":{"by":"kills_for","descending":true}}})"},
        {in_filter(
             R"({"zone":"","kind":"any","mob":"","item":"","bounds":[{"field":"Level","from":"","to":""}],)" +
             sort + "}"),
         "unknown variant `Level`, expected " + std::string(kFields)},
        {in_filter(
             R"({"zone":"","kind":"any","mob":"","item":"","bounds":[{"field":"level ","from":"","to":""}],)" +
             sort + "}"),
         "unknown variant `level `, expected " + std::string(kFields)},
        {in_filter(R"({"zone":"","kind":"Boss","mob":"","item":"","bounds":[],)" + sort + "}"),
         "unknown variant `Boss`, expected one of `any`, `normal`, `elite`, `rare`, `rare_elite`, "
         "`boss`"},
        {in_filter(
             R"({"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":{"by":"drop","descending":true}})"),
         "unknown variant `drop`, expected one of `mob`, `level`, `zone`, `kind`, `spawns`, "
         "`respawn`, `per_kill`, `best_drop`, `chance`, `kills`, `sold`, `kills_for`"},
        {in_filter(R"({"zone":"","kind":{"boss":1},"mob":"","item":"","bounds":[],)" + sort + "}"),
         "invalid type: integer `1`, expected unit"},
        {in_filter(
             R"({"zone":"","kind":{"rare":null,"boss":null},"mob":"","item":"","bounds":[],)" +
             sort + "}"),
         "invalid value: map, expected map with a single key"},
        {in_filter(
             R"({"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":{"by":3,"descending":true}})"),
         "invalid type: integer `3`, expected string or map"},
        {in_filter(
             R"({"zone":"","kind":"any","mob":"","item":"","bounds":[{"field":"level","from":5,"to":""}],)" +
             sort + "}"),
         "invalid type: integer `5`, expected a string"},
        {in_filter(
             R"({"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":{"by":"mob","descending":1}})"),
         "invalid type: integer `1`, expected a boolean"},
        {in_filter("{}"), "missing field `zone`"},
        {in_filter(R"({"zone":"","kind":"any","mob":"","item":"","bounds":[]})"),
         "missing field `sort`"},
        {in_filter(R"({"zone":"","zone":"","kind":"any","mob":"","item":"","bounds":[],)" + sort +
                   "}"),
         "duplicate field `zone`"},
        {in_filter(R"({"zone":"","kind":"any","mob":"","item":"","bounds":{},)" + sort + "}"),
         "invalid type: map, expected a sequence"},
        {in_filter(R"({"zone":"","kind":"any","mob":"","item":"","bounds":[null],)" + sort + "}"),
         "invalid type: null, expected struct FarmBound"},
        {in_filter(R"({"zone":"","kind":"any","mob":"","item":"","bounds":[["level",""]],)" + sort +
                   "}"),
         "invalid length 2, expected struct FarmBound with 3 elements"},
        {in_filter(R"({"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":["mob"]})"),
         "invalid length 1, expected struct FarmSort with 2 elements"},
        {in_filter(R"(["","any","","",[]])"),
         "invalid length 5, expected struct FarmFilter with 6 elements"},
        {in_filter(R"(["","any","","",[],["mob",true],1])"),
         "invalid length 7, expected 6 elements in sequence"},
        {in_filter("null"), "invalid type: null, expected struct FarmFilter"},
    });
}

// A canonical table with one column, no sorts, and one row holding one drop.
constexpr std::string_view kTable =
    R"({"mob_heading":"Mob","mob_fit":{"kind":"chars","chars":24},"mob_sort":{"by":"mob","descending_first":false},"columns":[{"label":"Level","hint":"h","fit":{"kind":"fills"}}],"sorts":[],"drop_heading":{"label":"Item","hint":"","fit":{"kind":"fills"}},"drop_columns":[],"rows":[{"npc":"n","name":"Wolf","cells":[],"drops":[{"key":"item:1","name":"Fang","quality":"poor","cells":[{"figure":{"kind":"plain","text":"5%"},"tone":"quiet"}]}]}]})";
// The same table in positional form, eight elements; reading it must yield kTable exactly.
constexpr std::string_view kTableArray =
    R"(["Mob",["chars",24],["mob",false],[["Level","h",["fills"]]],[],["Item","",["fills"]],[],[["n","Wolf",[],[["item:1","Fang","poor",[[["plain","5%"],"quiet"]]]]]]])";

TEST(FarmList, TheTableOrTheSentence) {
    const std::string table(kTable);
    // The canonical rows list expected from each form of the rows cases below.
    const std::string rows = R"({"kind":"list","list":{"kind":"rows","table":)" + table + "}}";
    // A none list drops a stray "table":7 without reading it, and a rows list drops a stray says.
    // An integer kind selects by index: 0 is rows, 1 is none, and 2 is out of range. An empty
    // array reports a missing kind. The table, row and drop cases check positional lengths,
    // duplicate keys, and type errors down to a drop's quality.
    expect_cases({
        {R"({"kind":"list","list":{"says":"No mob.","kind":"none","table":7}})",
         R"({"kind":"list","list":{"kind":"none","says":"No mob."}})"},
        {R"({"kind":"list","list":{"table":)" + table + R"(,"says":"x","kind":"rows"}})", rows},
        {R"({"kind":"list","list":["rows",)" + std::string(kTableArray) + "]}", rows},
        {R"({"kind":"list","list":{"kind":0,"table":)" + table + "}}", rows},
        {R"({"kind":"list","list":["none","x"]})",
         R"({"kind":"list","list":{"kind":"none","says":"x"}})"},
        {R"({"kind":"list","list":{"kind":1,"says":"x"}})",
         R"({"kind":"list","list":{"kind":"none","says":"x"}})"},
        {R"({"kind":"list","list":{"kind":2,"says":"x"}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"list","list":{"kind":"None","says":"x"}})",
         "unknown variant `None`, expected `rows` or `none`"},
        {R"({"kind":"list","list":{"kind":"rows","says":"x"}})", "missing field `table`"},
        {R"({"kind":"list","list":["rows"]})",
         "invalid length 0, expected struct variant FarmList::Rows with 1 element"},
        {R"({"kind":"list","list":["none"]})",
         "invalid length 0, expected struct variant FarmList::None with 1 element"},
        {R"({"kind":"list","list":[]})", "missing field `kind`"},
        {R"({"kind":"list","list":"none"})",
         "invalid type: string \"none\", expected internally tagged enum FarmList"},

        {R"({"kind":"table","table":["Mob",["fills"],["mob",false],[],[],["Item","",["fills"]],[]]})",
         "invalid length 7, expected struct FarmTable with 8 elements"},
        {R"({"kind":"table","table":["Mob",["fills"],["mob",false],[],[],["Item","",["fills"]],[],[],0]})",
         "invalid length 9, expected 8 elements in sequence"},
        {R"({"kind":"table","table":{"mob_heading":{"label":"Mob","hint":"","fit":["fills"]}}})",
         "invalid type: map, expected a string"},
        {R"({"kind":"table","table":{"mob_sort":{"by":"mob","descending_first":"false"}}})",
         "invalid type: string \"false\", expected a boolean"},
        {R"({"kind":"table","table":{"mob_sort":["mob"]}})",
         "invalid length 1, expected struct FarmSortHead with 2 elements"},
        {R"({"kind":"table","table":{"rows":[],"rows":[]}})", "duplicate field `rows`"},

        {R"({"kind":"row","row":{"npc":5,"name":"x","cells":[],"drops":[]}})",
         "invalid type: integer `5`, expected a string"},
        {R"({"kind":"row","row":{"npc":"n","drops":[]}})", "missing field `name`"},
        {R"({"kind":"row","row":["n","x",[]]})",
         "invalid length 3, expected struct FarmRow with 4 elements"},
        {R"({"kind":"row","row":{"npc":"n","name":"x","cells":[],"drops":[["k","x","poor"]]}})",
         "invalid length 3, expected struct FarmDrop with 4 elements"},
        {R"({"kind":"row","row":{"npc":"n","name":"x","cells":[],"drops":[{"key":"k","name":"x","quality":null,"cells":[]}]}})",
         "invalid type: null, expected string or map"},
    });
}

TEST(FarmKeep, OnlyTheTagCounts) {
    // Only the tag is read. Extra array elements and object members, even a member named "save",
    // are skipped, and "after" is still read correctly. The index 2 in [2,null] selects save, the
    // third word after saved and asked. A duplicated kind is refused.
    expect_cases({
        {R"({"kind":"keep","keep":["asked",1,{"kind":"save"},[[]]],"after":"a"})",
         R"({"kind":"keep","keep":{"kind":"asked"},"after":"a"})"},
        {R"({"kind":"keep","keep":{"note":{"x":[1]},"kind":"save","save":7},"after":"a"})",
         R"({"kind":"keep","keep":{"kind":"save"},"after":"a"})"},
        {R"({"kind":"keep","keep":[2,null],"after":"a"})",
         R"({"kind":"keep","keep":{"kind":"save"},"after":"a"})"},
        {R"({"kind":"keep","keep":["saved"],"after":1})",
         "invalid type: integer `1`, expected a string"},
        {R"({"kind":"keep","keep":["kept"],"after":"a"})",
         "unknown variant `kept`, expected one of `saved`, `asked`, `save`"},
        {R"({"kind":"keep","keep":{"kind":"save","kind":"save"},"after":"a"})",
         "duplicate field `kind`"},
        {R"({"kind":"keep","keep":"saved","after":"a"})",
         "invalid type: string \"saved\", expected internally tagged enum FarmKeep"},
    });
}

TEST(FarmBoard, TheFilterFormAndTheBoard) {
    // Filter rows are positional as field, label, unit, wrong; zones as zone, said, chosen; kinds
    // as kind, said. chosen must be a real boolean, so "yes", 1 and null are refused. An error
    // inside filters is reported even though zones and kinds are absent. A board needs 11
    // positional elements, the last being its list; title is reported missing before list.
    expect_cases({
        {R"({"kind":"form","filters":[["respawn","Respawn","min","Type a number."]],"zones":[{"chosen":true,"said":"Every zone","zone":""},["z","Z",false]],"kinds":[[{"rare_elite":{}},"Rare elite"]]})",
         R"({"kind":"form","filters":[{"field":"respawn","label":"Respawn","unit":"min","wrong":"Type a number."}],"zones":[{"zone":"","said":"Every zone","chosen":true},{"zone":"z","said":"Z","chosen":false}],"kinds":[{"kind":"rare_elite","said":"Rare elite"}]})"},
        {R"({"kind":"form","filters":[],"zones":[],"kinds":[]})",
         R"({"kind":"form","filters":[],"zones":[],"kinds":[]})"},
        {R"({"kind":"form","filters":[{"field":"level","label":"","unit":"","wrong":null}]})",
         "invalid type: null, expected a string"},
        {R"({"kind":"form","filters":[["level","","",""]],"zones":[["z","Z","yes"]]})",
         "invalid type: string \"yes\", expected a boolean"},
        {R"({"kind":"form","filters":[],"zones":[["z","Z",1]]})",
         "invalid type: integer `1`, expected a boolean"},
        {R"({"kind":"form","filters":[],"zones":[["z","Z",null]]})",
         "invalid type: null, expected a boolean"},
        {R"({"kind":"form","filters":[["level","",""]]})",
         "invalid length 3, expected struct FarmFilterRow with 4 elements"},
        {R"({"kind":"form","filters":[],"zones":[["z","Z"]]})",
         "invalid length 2, expected struct FarmZone with 3 elements"},
        {R"({"kind":"form","filters":[],"zones":[],"kinds":[["any"]]})",
         "invalid length 1, expected struct FarmKindChoice with 2 elements"},
        {R"({"kind":"form","filters":[],"zones":[],"kinds":[{"kind":"all","said":""}]})",
         "unknown variant `all`, expected one of `any`, `normal`, `elite`, `rare`, `rare_elite`, "
         "`boss`"},

        {R"({"kind":"board","board":{"says":"s","filters":[],"zone_heading":"","zones":[],"kind_heading":"","kinds":[],"mob_heading":"","item_heading":"","filter":["","any","","",[],["mob",true]]}})",
         "missing field `title`"},
        {R"({"kind":"board","board":{"title":"t","says":"s","filters":[],"zone_heading":"","zones":[],"kind_heading":"","kinds":[],"mob_heading":"","item_heading":"","filter":["","any","","",[],["mob",true]]}})",
         "missing field `list`"},
        {R"({"kind":"board","board":["t","s",[],"",[],"",[],"","",["","any","","",[],["mob",true]]]})",
         "invalid length 10, expected struct FarmBoard with 11 elements"},
        {R"({"kind":"board","board":["t","s",[],"",[],"",[],"","",["","any","","",[],["mob",true]],["none","x"]]})",
         R"({"kind":"board","board":{"title":"t","says":"s","filters":[],"zone_heading":"","zones":[],"kind_heading":"","kinds":[],"mob_heading":"","item_heading":"","filter":{"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":{"by":"mob","descending":true}},"list":{"kind":"none","says":"x"}}})"},
    });
}

}  // namespace
