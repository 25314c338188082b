// The writ board's records against the codec: the word lists of the two choices, the names and
// field counts that the messages carry, and the forms a board may come in below the answer's tag.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/writ_board.hpp"
#include "market/screens/writ_trip.hpp"

namespace {

using namespace market::screens;

// Each record below an answer's own tag, as the writ board holds it.
struct InKeep {
    // Each wrapper puts its record under a field of its own name, so the probe can read it beside
    // the kind tag, as in {"kind":"keep","keep":{...}}.
    WritKeepChoice keep;
};
// TAVIK_RECORD gives the codec the wrapper's one field, keep; the lines below do the same for the
// other three wrappers.
TAVIK_RECORD(InKeep, keep)
struct InDetour {
    WritDetourChoice detour;
};
TAVIK_RECORD(InDetour, detour)
struct InRoute {
    WritRoute route;
};
TAVIK_RECORD(InRoute, route)
struct InTable {
    WritTable table;
};
TAVIK_RECORD(InTable, table)

struct Probe : std::variant<InKeep, InDetour, InRoute, InTable> {
    using variant::variant;
};
// The probe reads kind as the tag and picks the alternative by its word, keep, detour, route or
// table, in the order of the variant's types; written back, kind comes first and then the
// wrapper's field.
TAVIK_UNION(Probe, kind, keep, detour, route, table)

template <class T>
std::string outcome(std::string_view text) {
    // Reads text as T and returns the written value or the error's text, so accepted and refused
    // cases compare the same way.
    const auto read = tavik::json::read_answer<T>(text);
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// An input and the string that outcome must give for it.
struct Case {
    std::string input;
    std::string expected;
};

// T defaults to the probe, so the choice and table tests need no type argument.
template <class T = Probe>
void expect_cases(const std::vector<Case>& cases) {
    for (const auto& [input, expected] : cases) {
        // The input is streamed so a failed expectation names its case.
        EXPECT_EQ(outcome<T>(input), expected) << input;
    }
}

// The words of each choice, as the codec lists them in unknown-variant messages.
constexpr std::string_view kKeeps = "one of `cheapest_quarter`, `cheaper_half`, `every`";
constexpr std::string_view kDetours = "one of `every`, `twenty_five`, `fifty`, `hundred`";

TEST(WritChoices, WordsInEveryFormAreWrittenAsPlainStrings) {
    // The written form each of the first four inputs must give: keep as a plain word, then label,
    // then state.
    const std::string keep =
        R"({"kind":"keep","keep":{"keep":"cheaper_half","label":"Half","state":"current"}})";
    // Accepted: the object form in any key order, words as maps with null or {} values (state
    // too), and the array form with an extra top-level field dropped. Each choice has its own
    // words: "fifty" is a detour only, "cheaper_half" a keep only, and "Every" differs by case. A
    // map value must be unit, a map needs exactly one key, and a bare number or null is refused.
    // Arrays of 2 name the struct, 4 give only the count. "label" twice is refused before its
    // second value's type is looked at.
    expect_cases({
        {R"({"kind":"keep","keep":{"state":"current","label":"Half","keep":"cheaper_half"}})",
         keep},
        {R"({"kind":"keep","keep":{"keep":{"cheaper_half":null},"label":"Half","state":"current"}})",
         keep},
        {R"({"kind":"keep","keep":{"keep":{"cheaper_half":{}},"label":"Half","state":{"current":{}}}})",
         keep},
        {R"({"kind":"keep","keep":["cheaper_half","Half",{"current":null}],"extra":1})", keep},
        // "every" is a word of both rows, at the end of one and the start of the other.
        {R"({"kind":"keep","keep":["every","All","other"]})",
         R"({"kind":"keep","keep":{"keep":"every","label":"All","state":"other"}})"},
        {R"({"kind":"detour","detour":["every","Any","other"]})",
         R"({"kind":"detour","detour":{"detour":"every","label":"Any","state":"other"}})"},
        {R"({"kind":"keep","keep":["fifty","50","other"]})",
         "unknown variant `fifty`, expected " + std::string(kKeeps)},
        {R"({"kind":"keep","keep":["Every","All","other"]})",
         "unknown variant `Every`, expected " + std::string(kKeeps)},
        {R"({"kind":"detour","detour":["cheaper_half","Half","other"]})",
         "unknown variant `cheaper_half`, expected " + std::string(kDetours)},
        // The word is recognised before its value is looked at.
        {R"({"kind":"detour","detour":[{"ninety":1},"90","other"]})",
         "unknown variant `ninety`, expected " + std::string(kDetours)},
        {R"({"kind":"detour","detour":[{"fifty":1},"50","other"]})",
         "invalid type: integer `1`, expected unit"},
        {R"({"kind":"keep","keep":[{"every":[]},"All","other"]})",
         "invalid type: sequence, expected unit"},
        {R"({"kind":"detour","detour":[{},"50","other"]})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"detour","detour":[{"fifty":null,"hundred":null},"50","other"]})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"detour","detour":[50,"50","other"]})",
         "invalid type: integer `50`, expected string or map"},
        {R"({"kind":"detour","detour":[null,"50","other"]})",
         "invalid type: null, expected string or map"},
        {R"({"kind":"keep","keep":["every","All"]})",
         "invalid length 2, expected struct WritKeepChoice with 3 elements"},
        {R"({"kind":"keep","keep":["every","All","other",1]})",
         "invalid length 4, expected 3 elements in sequence"},
        {R"({"kind":"detour","detour":["every","Any"]})",
         "invalid length 2, expected struct WritDetourChoice with 3 elements"},
        {R"({"kind":"detour","detour":{"detour":"every","label":"a","label":7}})",
         "duplicate field `label`"},
        {R"({"kind":"detour","detour":{"label":"a","state":"other"}})", "missing field `detour`"},
        {R"({"kind":"keep","keep":"every"})",
         "invalid type: string \"every\", expected struct WritKeepChoice"},
    });
}

TEST(WritTables, RouteAndWritTableInEveryForm) {
    // The heading written out, shared by the route and table results below.
    const std::string heading = R"({"label":"Stop","hint":"","fit":{"kind":"fills"}})";
    // A route reads from an object in any field order or from an array of heading, columns and
    // stops, each stop being place and cells. A cell may be an array of figure and tone or an
    // object, and is written as figure then tone with the figure as {"kind":"plain","text":...}.
    // Refused: routes of 2, 4 or 5 elements, stops given as a map, a null route, a stop as a bare
    // string or of one element, a null place, and a cell without tone.
    expect_cases({
        {R"({"kind":"route","route":{"stops":[],"columns":[],"heading":["Stop","",["fills"]]}})",
         R"({"kind":"route","route":{"heading":)" + heading + R"(,"columns":[],"stops":[]}})"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[["Ratchet",[]]]]})",
         R"({"kind":"route","route":{"heading":)" + heading +
             R"(,"columns":[],"stops":[{"place":"Ratchet","cells":[]}]}})"},
        // Cells are not counted against the columns.
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[["R",[[["plain","1"],"up"],{"tone":"quiet","figure":{"text":"2","kind":"plain"}}]]]]})",
         R"({"kind":"route","route":{"heading":)" + heading +
             R"(,"columns":[],"stops":[{"place":"R","cells":[{"figure":{"kind":"plain","text":"1"},"tone":"up"},{"figure":{"kind":"plain","text":"2"},"tone":"quiet"}]}]}})"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[]]})",
         "invalid length 2, expected struct WritRoute with 3 elements"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[],1]})",
         "invalid length 4, expected 3 elements in sequence"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[],1,2]})",
         "invalid length 5, expected 3 elements in sequence"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],{}]})",
         "invalid type: map, expected a sequence"},
        {R"({"kind":"route","route":null})", "invalid type: null, expected struct WritRoute"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],["Ratchet"]]})",
         "invalid type: string \"Ratchet\", expected struct WritStop"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[["Ratchet"]]]})",
         "invalid length 1, expected struct WritStop with 2 elements"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[[null,[]]]]})",
         "invalid type: null, expected a string"},
        {R"({"kind":"route","route":[["Stop","",["fills"]],[],[{"place":"R","cells":[{"figure":["plain","x"]}]}]]})",
         "missing field `tone`"},
    });
    // The shared start of every written table result; each accepted case appends its row and the
    // closing brackets.
    const std::string table_head =
        R"({"kind":"table","table":{"writ_heading":)" + heading + R"(,"columns":[],"rows":[)";
    // Rows read from an object, with an unknown row field "kind" dropped and the copy's escaped
    // quotes kept, or from an array of key, name, copy and cells. Field names are exact, so "Copy"
    // leaves copy missing; an empty row array reports 0 of WritRow's 4, a one-element table names
    // WritTable's 3, and a duplicate rows field is refused.
    expect_cases({
        {R"({"kind":"table","table":{"rows":[{"copy":"\"Linen\"","cells":[],"name":"Linen","key":"i:2589","kind":"x"}],"columns":[],"writ_heading":["Stop","",["fills"]]}})",
         table_head + R"({"key":"i:2589","name":"Linen","copy":"\"Linen\"","cells":[]}]}})"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[["k","n","c",[]]]]})",
         table_head + R"({"key":"k","name":"n","copy":"c","cells":[]}]}})"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[[]]]})",
         "invalid length 0, expected struct WritRow with 4 elements"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[{"cells":[]}]]})",
         "missing field `key`"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[{"key":"k","name":"n","Copy":"c","cells":[]}]]})",
         "missing field `copy`"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[{"key":"k","name":null,"copy":"c","cells":[]}]]})",
         "invalid type: null, expected a string"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[{"key":7,"name":"n","copy":"c","cells":[]}]]})",
         "invalid type: integer `7`, expected a string"},
        {R"({"kind":"table","table":{"writ_heading":["Stop","",["fills"]],"columns":[],"rows":[],"rows":[]}})",
         "duplicate field `rows`"},
        {R"({"kind":"table","table":[["Stop","",["fills"]],[],[],[]]})",
         "invalid length 4, expected 3 elements in sequence"},
        {R"({"kind":"table","table":[["Stop","",["fills"]]]})",
         "invalid length 1, expected struct WritTable with 3 elements"},
    });
}

// A board of ten fields with empty rows and tables, in the array form.
std::string board_array(std::string_view extra = "") {
    // Ten elements in order: title, says, send label, send hint, keep label, keeps, detour label,
    // detours, the route and the writ table, both tables empty. extra goes before the closing
    // bracket, so ",1" gives eleven.
    return R"(["t","s","send","hint","Keep",[],"Detour",[],[["Stop","",["fills"]],[],[]],[["Writ","",["fills"]],[],[]])" +
           std::string(extra) + "]";
}

TEST(WritBoards, TheBoardInsideTheAnswer) {
    // The board written with every field named, which each accepted form below must become.
    const std::string written =
        R"({"kind":"ready","board":{"title":"t","says":"s","send_label":"send","send_hint":"hint","keep_label":"Keep","keeps":[],"detour_label":"Detour","detours":[],"route":{"heading":{"label":"Stop","hint":"","fit":{"kind":"fills"}},"columns":[],"stops":[]},"table":{"writ_heading":{"label":"Writ","hint":"","fit":{"kind":"fills"}},"columns":[],"rows":[]}}})";
    // The board may sit in an object answer with kind after it, in an array answer, or as an
    // object with fields reversed; inside the board "kind":"empty" is only an unknown field and is
    // dropped. Errors inside the board come out in reading order: a keeps map, a wrong send_hint
    // type, a bare keep word or a repeated keeps is told before any missing title. Answer-level
    // lengths count after the tag, and a bare string is reported at column 7, its closing quote.
    expect_cases<WritAnswer>({
        {R"({"board":)" + board_array() + R"(,"kind":"ready"})", written},
        {R"(["ready",)" + board_array() + "]", written},
        {R"({"kind":"ready","board":{"table":[["Writ","",["fills"]],[],[]],"route":[["Stop","",["fills"]],[],[]],"detours":[],"detour_label":"Detour","keeps":[],"keep_label":"Keep","send_hint":"hint","send_label":"send","says":"s","title":"t","kind":"empty"}})",
         written},
        {R"({"kind":"ready","board":)" + board_array(",1") + "}",
         "invalid length 11, expected 10 elements in sequence"},
        {R"({"kind":"ready","board":["t","s","send","hint","Keep",[],"Detour",[],[["Stop","",["fills"]],[],[]]]})",
         "invalid length 9, expected struct WritBoard with 10 elements"},
        {R"({"kind":"ready","board":[]})",
         "invalid length 0, expected struct WritBoard with 10 elements"},
        {R"({"kind":"ready","board":{}})", "missing field `title`"},
        {R"({"kind":"ready","board":{"title":"t","Says":"s"}})", "missing field `says`"},
        {R"({"kind":"ready","board":{"title":"t","says":"s","send_label":"","send_hint":"","keep_label":"","keeps":[],"detour_label":"","detours":[],"route":[["Stop","",["fills"]],[],[]]}})",
         "missing field `table`"},
        {R"({"kind":"ready","board":null})", "invalid type: null, expected struct WritBoard"},
        {R"({"kind":"ready","board":{"keeps":{}}})", "invalid type: map, expected a sequence"},
        {R"({"kind":"ready","board":{"title":"t","says":"s","send_label":"","send_hint":3}})",
         "invalid type: integer `3`, expected a string"},
        {R"({"kind":"ready","board":{"keeps":["every"]}})",
         "invalid type: string \"every\", expected struct WritKeepChoice"},
        {R"({"kind":"ready","board":{"keeps":[],"keeps":[]}})", "duplicate field `keeps`"},
        {R"({"kind":"ready","empty":{"title":"t","body":"b","steps":[]}})",
         "missing field `board`"},
        {R"(["ready"])",
         "invalid length 0, expected struct variant WritAnswer::Ready with 1 element"},
        {R"(["empty"])",
         "invalid length 0, expected struct variant WritAnswer::Empty with 1 element"},
        {R"(["empty",["t","b",[]],["t","b",[]]])",
         "invalid length 2, expected 1 element in sequence"},
        {R"({"kind":"full"})",
         "unknown variant `full`, expected `ready` or `empty` at line 1 column 14"},
        {R"("ready")",
         "invalid type: string \"ready\", expected internally tagged enum WritAnswer at line 1 "
         "column 7"},
        {"", "EOF while parsing a value at line 1 column 0"},
    });
}

TEST(WritTrips, RepliesInEveryFormAndTheirRefusals) {
    // The array form gives says, writs and toc after the tag; nothing drops an extra field; empty
    // carries the empty record. Lengths count after the tag, so ["files","s","w"] is 2 of 3.
    // "sent" is a page result, not a reply kind. A second value after the reply is refused: the
    // 29-character nothing reply ends at column 29, so the "{" after it is column 30.
    expect_cases<WritTripReply>({
        {R"(["files","s","w","t"])", R"({"kind":"files","says":"s","writs":"w","toc":"t"})"},
        {R"({"says":"x","extra":[1,2],"kind":"nothing"})", R"({"kind":"nothing","says":"x"})"},
        {R"(["empty",{"title":"t","body":"b","steps":["a"]}])",
         R"({"kind":"empty","empty":{"title":"t","body":"b","steps":["a"]}})"},
        {R"({"kind":"files","says":"s","writs":"w"})", "missing field `toc`"},
        {R"({"kind":"files","says":"s","writs":"w","toc":null})",
         "invalid type: null, expected a string"},
        {R"({"kind":"nothing","says":"a","says":"b"})", "duplicate field `says`"},
        {R"(["files","s","w"])",
         "invalid length 2, expected struct variant WritTripReply::Files with 3 elements"},
        {R"(["files","s","w","t","x"])", "invalid length 4, expected 3 elements in sequence"},
        {R"(["nothing"])",
         "invalid length 0, expected struct variant WritTripReply::Nothing with 1 element"},
        {R"(["nothing","a","b"])", "invalid length 2, expected 1 element in sequence"},
        {R"(["empty"])",
         "invalid length 0, expected struct variant WritTripReply::Empty with 1 element"},
        {R"({"kind":"sent","says":"s"})",
         "unknown variant `sent`, expected one of `files`, `nothing`, `empty` at line 1 column 14"},
        {R"(7)",
         "invalid type: integer `7`, expected internally tagged enum WritTripReply at line 1 "
         "column 1"},
        {R"({"kind":"nothing","says":"x"}{})", "trailing characters at line 1 column 30"},
    });
}

}  // namespace
