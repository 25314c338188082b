// The flip board's and the send's records against the codec: the particulars their declarations
// carry (word orders, names in messages, numbered tags only below an answer's own tag, the range
// words that default to "any", the strict plan count).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/flip_board.hpp"
#include "market/screens/flip_send.hpp"

namespace {

using namespace market::screens;

// Each record below an answer's own tag, as the flip board and the send reply hold them.
struct InShow {
    // Each In* record wraps one codec type under a key of its own, so that a single union can send
    // any of them through read_answer.
    Show show;
};
// The field names given here are the keys that appear when the record is written, as the expected
// strings show ("show" for InShow).
TAVIK_RECORD(InShow, show)
struct InWithin {
    WithinAsk within;
};
TAVIK_RECORD(InWithin, within)
struct InFilters {
    FiltersAsk filters;
};
TAVIK_RECORD(InFilters, filters)
struct InMenu {
    FilterMenu menu;
};
TAVIK_RECORD(InMenu, menu)
struct InHolds {
    Holds holds;
};
TAVIK_RECORD(InHolds, holds)
struct InLine {
    ShowLine line;
};
TAVIK_RECORD(InLine, line)
struct InList {
    FlipList flips;
};
TAVIK_RECORD(InList, flips)
struct InSend {
    RowSend send;
};
TAVIK_RECORD(InSend, send)
struct InTable {
    FlipTable table;
};
TAVIK_RECORD(InTable, table)
struct InHeading {
    Heading heading;
};
TAVIK_RECORD(InHeading, heading)
struct InRow {
    RangeRow row;
};
TAVIK_RECORD(InRow, row)
struct InChoice {
    WithinChoice choice;
};
TAVIK_RECORD(InChoice, choice)
struct InHow {
    // A bare vector of HowSection, so the how cases test a sequence of records rather than a
    // tagged type.
    std::vector<HowSection> how;
};
TAVIK_RECORD(InHow, how)
struct InAnswer {
    SendAnswer answer;
};
TAVIK_RECORD(InAnswer, answer)
struct InFiles {
    GameFiles files;
};
TAVIK_RECORD(InFiles, files)

struct Probe : std::variant<InShow, InWithin, InFilters, InMenu, InHolds, InLine, InList, InSend,
                            InTable, InHeading, InRow, InChoice, InHow, InAnswer, InFiles> {
    using variant::variant;
};
// Probe's tag key is "kind", and its words are the listed names. Each case is therefore written as
// {"kind":X,"X":...}, with the tag first. No case gives Probe a numbered tag.
TAVIK_UNION(Probe, kind, show, within, filters, menu, holds, line, flips, send, table, heading, row,
            choice, how, answer, files)

template <class T>
std::string outcome(std::string_view text) {
    // Folds both outcomes into one string: the record written back in its one form on success, or
    // the error text on failure. A case can therefore expect either the canonical JSON or a
    // message.
    const auto read = tavik::json::read_answer<T>(text);
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// expected holds either the canonical rewrite of input or the exact error text, depending on
// whether input should read.
struct Case {
    std::string_view input;
    std::string_view expected;
};

// Cases run independently; the input is streamed into each failure so the failing case can be
// found among the many in one call.
void expect_cases(std::initializer_list<Case> cases) {
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(outcome<Probe>(input), expected) << input;
    }
}

// The profession words in the order the codec lists them in an unknown-variant message, kept apart
// because the message is long.
constexpr std::string_view kProfessions =
    "one of `alchemy`, `blacksmithing`, `cooking`, `enchanting`, `engineering`, `first_aid`, "
    "`fishing`, `herbalism`, `leatherworking`, `mining`, `skinning`, `tailoring`";

// Show's variant indices follow its message order: all 0, auction_house 1, profession 2, tactic 3.
// So kind 3 reads as tactic, and kind 4 is out of range.
TEST(FlipWords, ShowAndWithinInsideAnAnswer) {
    const std::string unknown_profession =
        "unknown variant `First_aid`, expected " + std::string(kProfessions);
    // Traces: kind 1 keeps only auction_house and drops "tactic". [2,{"mining":{}}] is profession
    // with a map-form word. In array form the count after the tag must match the variant, so
    // ["tactic"] has length 0 against 1. Within accepts {"two_hours":null} and {"two_hours":{}} as
    // unit forms but refuses 1 and a two-key map. Words are case-sensitive and " day" is not
    // trimmed. An empty array has no tag, so it reports missing `kind`.
    expect_cases({
        {R"({"kind":"show","show":{"kind":3,"tactic":"price_gap"}})",
         R"({"kind":"show","show":{"kind":"tactic","tactic":"price_gap"}})"},
        {R"({"kind":"show","show":["tactic","cure_hide"]})",
         R"({"kind":"show","show":{"kind":"tactic","tactic":"cure_hide"}})"},
        {R"({"kind":"show","show":[2,{"mining":{}}]})",
         R"({"kind":"show","show":{"kind":"profession","profession":"mining"}})"},
        {R"({"kind":"show","show":{"kind":1,"tactic":"nonsense"}})",
         R"({"kind":"show","show":{"kind":"auction_house"}})"},
        {R"({"kind":"show","show":{"kind":4}})",
         "invalid value: integer `4`, expected variant index 0 <= i < 4"},
        {R"({"kind":"show","show":{"kind":"Tactic","tactic":"price_gap"}})",
         "unknown variant `Tactic`, expected one of `all`, `auction_house`, `profession`, "
         "`tactic`"},
        {R"({"kind":"show","show":{"kind":"profession"}})", "missing field `profession`"},
        {R"({"kind":"show","show":{"kind":"profession","profession":"First_aid"}})",
         unknown_profession},
        {R"({"kind":"show","show":{"kind":"tactic","tactic":"Quick_flip"}})",
         "unknown variant `Quick_flip`, expected one of `quick_flip`, `price_gap`, `vendor_flip`, "
         "`disenchant`, `camp_craft`, `cure_hide`, `combine_leather`"},
        {R"({"kind":"show","show":"all"})",
         "invalid type: string \"all\", expected internally tagged enum Show"},
        {R"({"kind":"show","show":["tactic"]})",
         "invalid length 0, expected struct variant Show::Tactic with 1 element"},
        {R"({"kind":"show","show":["profession"]})",
         "invalid length 0, expected struct variant Show::Profession with 1 element"},
        {R"({"kind":"show","show":["all","x"]})",
         "invalid length 1, expected 0 elements in sequence"},

        {R"({"kind":"within","within":{"within":"day","kind":"set"}})",
         R"({"kind":"within","within":{"kind":"set","within":"day"}})"},
        {R"({"kind":"within","within":{"kind":"set","within":{"two_hours":null}}})",
         R"({"kind":"within","within":{"kind":"set","within":"two_hours"}})"},
        {R"({"kind":"within","within":{"kind":"set","within":{"two_hours":{}}}})",
         R"({"kind":"within","within":{"kind":"set","within":"two_hours"}})"},
        {R"({"kind":"within","within":{"kind":"kept","within":"fortnight","x":[1]}})",
         R"({"kind":"within","within":{"kind":"kept"}})"},
        {R"({"kind":"within","within":["set","hour"]})",
         R"({"kind":"within","within":{"kind":"set","within":"hour"}})"},
        {R"({"kind":"within","within":{"kind":"set","within":{"two_hours":1}}})",
         "invalid type: integer `1`, expected unit"},
        {R"({"kind":"within","within":{"kind":"set","within":{"hour":null,"day":null}}})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"within","within":{"kind":"set","within":" day"}})",
         "unknown variant ` day`, expected one of `hour`, `two_hours`, `four_hours`, "
         "`eight_hours`, "
         "`twelve_hours`, `day`"},
        {R"({"kind":"within","within":{"kind":"set"}})", "missing field `within`"},
        {R"({"kind":"within","within":{"within":"hour"}})", "missing field `kind`"},
        {R"({"kind":"within","within":{"kind":"kept","kind":"kept"}})", "duplicate field `kind`"},
        {R"({"kind":"within","within":["set"]})",
         "invalid length 0, expected struct variant WithinAsk::Set with 1 element"},
        {R"({"kind":"within","within":["kept","hour"]})",
         "invalid length 1, expected 0 elements in sequence"},
        {R"({"kind":"within","within":[]})", "missing field `kind`"},
        {R"({"kind":"within","within":{"kind":"Kept"}})",
         "unknown variant `Kept`, expected `kept` or `set`"},
        {R"({"kind":"within","within":"kept"})",
         "invalid type: string \"kept\", expected internally tagged enum WithinAsk"},
    });
}

// Only "on" is required in a filter set; pace, price and stock each default to "any". Duplicates
// in "on" are kept as they came.
TEST(FlipFilters, FilterSetsAndTheFilterMenu) {
    // The array form fills on, pace, price, stock in that order:
    // ["set",["only_profitable"],{"half":{}},"hundred_gold","five"] gives pace half, price
    // hundred_gold, stock five. A fifth value is refused. A null pace is neither string nor map.
    // For the menu, FilterMenu's order is label, holds, lines, and FilterLine's is filter, label,
    // says, state, set; unlike the ranges, says has no default.
    expect_cases({
        {R"({"kind":"filters","filters":{"kind":"set","on":[]}})",
         R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":"any","price":"any","stock":"any"}})"},
        {R"({"kind":"filters","filters":{"pace":"ten","on":["only_profitable","only_profitable"],"kind":"set"}})",
         R"({"kind":"filters","filters":{"kind":"set","on":["only_profitable","only_profitable"],"pace":"ten","price":"any","stock":"any"}})"},
        {R"({"kind":"filters","filters":{"kind":"defaults","on":"half","pace":17}})",
         R"({"kind":"filters","filters":{"kind":"defaults"}})"},
        {R"({"kind":"filters","filters":{"kind":1,"on":[],"stock":{"fifty":null}}})",
         R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":"any","price":"any","stock":"fifty"}})"},
        {R"({"kind":"filters","filters":["set",[],"one"]})",
         R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":"one","price":"any","stock":"any"}})"},
        {R"({"kind":"filters","filters":["set",["only_profitable"],{"half":{}},"hundred_gold","five"]})",
         R"({"kind":"filters","filters":{"kind":"set","on":["only_profitable"],"pace":"half","price":"hundred_gold","stock":"five"}})"},
        {R"({"kind":"filters","filters":["defaults"]})",
         R"({"kind":"filters","filters":{"kind":"defaults"}})"},
        {R"({"kind":"filters","filters":{"kind":"set","kind":"set","on":[]}})",
         "duplicate field `kind`"},
        {R"({"kind":"filters","filters":{"on":[]}})", "missing field `kind`"},
        {R"({"kind":"filters","filters":{"kind":"set"}})", "missing field `on`"},
        {R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":"Half"}})",
         "unknown variant `Half`, expected one of `any`, `half`, `one`, `two`, `five`, `ten`"},
        {R"({"kind":"filters","filters":{"kind":"set","on":[],"price":"one gold"}})",
         "unknown variant `one gold`, expected one of `any`, `one_gold`, `five_gold`, `ten_gold`, "
         "`fifty_gold`, `hundred_gold`"},
        {R"({"kind":"filters","filters":{"kind":"set","on":[],"stock":"twenty"}})",
         "unknown variant `twenty`, expected one of `any`, `five`, `ten`, `twenty_five`, `fifty`, "
         "`hundred`"},
        {R"({"kind":"filters","filters":{"kind":"set","on":["profitable"]}})",
         "unknown variant `profitable`, expected `only_profitable`"},
        {R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":null}})",
         "invalid type: null, expected string or map"},
        {R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":{"half":1}}})",
         "invalid type: integer `1`, expected unit"},
        {R"({"kind":"filters","filters":{"kind":"set","on":[],"pace":{"half":null,"ten":null}}})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"filters","filters":{"kind":"set","on":"only_profitable"}})",
         "invalid type: string \"only_profitable\", expected a sequence"},
        {R"({"kind":"filters","filters":{"kind":2,"on":[]}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"filters","filters":{"kind":"Set","on":[]}})",
         "unknown variant `Set`, expected `defaults` or `set`"},
        {R"({"kind":"filters","filters":["set"]})",
         "invalid length 0, expected struct variant FiltersAsk::Set with 4 elements"},
        {R"({"kind":"filters","filters":["set",[],"any","any","any","any"]})",
         "invalid length 5, expected 4 elements in sequence"},
        {R"({"kind":"filters","filters":7})",
         "invalid type: integer `7`, expected internally tagged enum FiltersAsk"},

        {R"({"kind":"menu","menu":["Filters","1 on",[["only_profitable","Only profitable","Hides losses.",{"on":null},["set",[]]]]]})",
         R"({"kind":"menu","menu":{"label":"Filters","holds":"1 on","lines":[{"filter":"only_profitable","label":"Only profitable","says":"Hides losses.","state":"on","set":{"kind":"set","on":[],"pace":"any","price":"any","stock":"any"}}]}})"},
        {R"({"kind":"menu","menu":{"label":"F","holds":"","lines":[]}})",
         R"({"kind":"menu","menu":{"label":"F","holds":"","lines":[]}})"},
        {R"({"kind":"menu","menu":{"label":"F","holds":"","lines":[{"filter":"only_profitable","label":"x","state":"off","set":["defaults"]}]}})",
         "missing field `says`"},
        {R"({"kind":"menu","menu":{"label":"F","holds":"","lines":[["only_profitable","x","y","maybe",["defaults"]]]}})",
         "unknown variant `maybe`, expected `on` or `off`"},
        {R"({"kind":"menu","menu":["F",""]})",
         "invalid length 2, expected struct FilterMenu with 3 elements"},
        {R"({"kind":"menu","menu":{"label":"F","holds":"","lines":[["only_profitable","x","y","on"]]}})",
         "invalid length 4, expected struct FilterLine with 5 elements"},
        {R"({"kind":"menu","menu":{"label":"F","holds":"","lines":{}}})",
         "invalid type: map, expected a sequence"},
        {R"({"kind":"menu","menu":"F"})", "invalid type: string \"F\", expected struct FilterMenu"},
    });
}

// Holds indices follow its message order: flips 0, nothing 1, soon 2. So kind 1 is nothing, 3 is
// out of range, and -1 is not an identifier at all.
TEST(FlipShowMenu, LinesAndWhatTheyHold) {
    // The soon variant drops the "tone" it came with. In array form, flips takes count then best,
    // and best takes coins then said. A coin is [amount, unit]. count must be a string, so 12 is
    // refused. For ShowLine, the order is show, label, holds, state, and state accepts the unit
    // map {"current":{}}.
    expect_cases({
        {R"({"kind":"holds","holds":{"says":"x","tone":"quiet","kind":1}})",
         R"({"kind":"holds","holds":{"kind":"nothing","says":"x","tone":"quiet"}})"},
        {R"({"kind":"holds","holds":{"says":"Soon","tone":"up","kind":"soon"}})",
         R"({"kind":"holds","holds":{"kind":"soon","says":"Soon"}})"},
        {R"({"kind":"holds","holds":["soon","Later"]})",
         R"({"kind":"holds","holds":{"kind":"soon","says":"Later"}})"},
        {R"({"kind":"holds","holds":[0,"12",[[["3","gold"]],"3 gold"]]})",
         R"({"kind":"holds","holds":{"kind":"flips","count":"12","best":{"coins":[{"amount":"3","unit":"gold"}],"said":"3 gold"}}})"},
        {R"({"kind":"holds","holds":{"kind":"flips","count":12,"best":{"coins":[],"said":""}}})",
         "invalid type: integer `12`, expected a string"},
        {R"({"kind":"holds","holds":{"kind":3,"says":"x"}})",
         "invalid value: integer `3`, expected variant index 0 <= i < 3"},
        {R"({"kind":"holds","holds":{"kind":-1,"says":"x"}})",
         "invalid type: integer `-1`, expected variant identifier"},
        {R"({"kind":"holds","holds":{"kind":"none","says":"x"}})",
         "unknown variant `none`, expected one of `flips`, `nothing`, `soon`"},
        {R"({"kind":"holds","holds":{"kind":"nothing","says":"x"}})", "missing field `tone`"},
        {R"({"kind":"holds","holds":["flips","1"]})",
         "invalid length 1, expected struct variant Holds::Flips with 2 elements"},
        {R"({"kind":"holds","holds":["nothing"]})",
         "invalid length 0, expected struct variant Holds::Nothing with 2 elements"},
        {R"({"kind":"holds","holds":["soon"]})",
         "invalid length 0, expected struct variant Holds::Soon with 1 element"},
        {R"({"kind":"holds","holds":[]})", "missing field `kind`"},
        {R"({"kind":"holds","holds":null})",
         "invalid type: null, expected internally tagged enum Holds"},

        {R"({"kind":"line","line":[[3,"disenchant"],"Disenchanting",["soon","Soon"],{"current":{}}]})",
         R"({"kind":"line","line":{"show":{"kind":"tactic","tactic":"disenchant"},"label":"Disenchanting","holds":{"kind":"soon","says":"Soon"},"state":"current"}})"},
        {R"({"kind":"line","line":[["all"],"All",["soon","Soon"]]})",
         "invalid length 3, expected struct ShowLine with 4 elements"},
        {R"({"kind":"line","line":[["all"],"All",["soon","Soon"],"other",1]})",
         "invalid length 5, expected 4 elements in sequence"},
        {R"({"kind":"line","line":{"show":["all"],"label":"All","holds":["soon","x"],"state":"Current"}})",
         "unknown variant `Current`, expected `current` or `other`"},
        {R"({"kind":"line","line":{"show":["all"],"label":null,"holds":["soon","x"],"state":"other"}})",
         "invalid type: null, expected a string"},
    });
}

// RowSend indices are ready 0, in_game 1, refused 2. refused drops the "flip" it came with, and
// 1.0 is refused as an index because it is a float.
TEST(FlipList, TheTableAndEachRowsSendState) {
    // FlipList reads kind 1 as none. In the table case, item_fit [1] is Fit index 1, fills;
    // {"rare":null} reads as the word rare; a cell is [figure, tone]; and the unknown "junk"
    // member is dropped. FlipTable's order is item_heading, item_fit, columns, send_heading, rows.
    // Row 7 keeps zero cells and row 8 two, against one column.
    expect_cases({
        {R"({"kind":"send","send":{"flip":"f","says":"No","kind":"refused"}})",
         R"({"kind":"send","send":{"kind":"refused","says":"No"}})"},
        {R"({"kind":"send","send":["in_game","f:1","In game"]})",
         R"({"kind":"send","send":{"kind":"in_game","flip":"f:1","says":"In game"}})"},
        {R"({"kind":"send","send":{"kind":0,"says":"Send","flip":""}})",
         R"({"kind":"send","send":{"kind":"ready","flip":"","says":"Send"}})"},
        {R"({"kind":"send","send":["in_game","f"]})",
         "invalid length 1, expected struct variant RowSend::InGame with 2 elements"},
        {R"({"kind":"send","send":["ready"]})",
         "invalid length 0, expected struct variant RowSend::Ready with 2 elements"},
        {R"({"kind":"send","send":["refused","a","b"]})",
         "invalid length 2, expected 1 element in sequence"},
        {R"({"kind":"send","send":{"kind":"In_game","flip":"f","says":"s"}})",
         "unknown variant `In_game`, expected one of `ready`, `in_game`, `refused`"},
        {R"({"kind":"send","send":{"kind":3}})",
         "invalid value: integer `3`, expected variant index 0 <= i < 3"},
        {R"({"kind":"send","send":{"kind":1.0}})",
         "invalid type: floating point `1.0`, expected variant identifier"},
        {R"({"kind":"send","send":"ready"})",
         "invalid type: string \"ready\", expected internally tagged enum RowSend"},
        {R"({"kind":"send","send":{"kind":"ready","says":"Send"}})", "missing field `flip`"},

        {R"({"kind":"flips","flips":{"says":"None today.","kind":1}})",
         R"({"kind":"flips","flips":{"kind":"none","says":"None today."}})"},
        {R"({"kind":"flips","flips":{"kind":"none"}})", "missing field `says`"},
        {R"({"kind":"flips","flips":["rows"]})",
         "invalid length 0, expected struct variant FlipList::Rows with 1 element"},
        {R"({"kind":"flips","flips":["none"]})",
         "invalid length 0, expected struct variant FlipList::None with 1 element"},
        {R"({"kind":"flips","flips":{"kind":2}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"flips","flips":{"kind":"row"}})",
         "unknown variant `row`, expected `rows` or `none`"},
        {R"({"kind":"flips","flips":[]})", "missing field `kind`"},
        {R"({"kind":"flips","flips":true})",
         "invalid type: boolean `true`, expected internally tagged enum FlipList"},

        // Rows keep the cells they came with, whatever the number of columns.
        {R"({"kind":"table","table":["Item",[1],[["Buy","",{"chars":12,"kind":"chars"}]],["Game","",["fills"]],[["7","Dust",{"rare":null},[],["refused","No"]],{"key":"8","name":"Cloth","quality":"poor","cells":[[["plain","1"],"up"],{"tone":"down","figure":{"kind":"plain","text":"2"}}],"send":["ready","f","Send"],"junk":[]}]]})",
         R"({"kind":"table","table":{"item_heading":"Item","item_fit":{"kind":"fills"},"columns":[{"label":"Buy","hint":"","fit":{"kind":"chars","chars":12}}],"send_heading":{"label":"Game","hint":"","fit":{"kind":"fills"}},"rows":[{"key":"7","name":"Dust","quality":"rare","cells":[],"send":{"kind":"refused","says":"No"}},{"key":"8","name":"Cloth","quality":"poor","cells":[{"figure":{"kind":"plain","text":"1"},"tone":"up"},{"figure":{"kind":"plain","text":"2"},"tone":"down"}],"send":{"kind":"ready","flip":"f","says":"Send"}}]}})"},
        {R"({"kind":"table","table":["Item",["fills"],[],["Game","",["fills"]]]})",
         "invalid length 4, expected struct FlipTable with 5 elements"},
        {R"({"kind":"table","table":["Item",["fills"],[],["Game","",["fills"]],[["7","Dust","rare",[]]]]})",
         "invalid length 4, expected struct FlipTableRow with 5 elements"},
        {R"({"kind":"table","table":{"item_heading":"Item","item_fit":["fills"],"columns":{},"send_heading":["Game","",["fills"]],"rows":[]}})",
         "invalid type: map, expected a sequence"},
        {R"({"kind":"table","table":{"item_heading":"Item","item_fit":["fills"],"columns":[],"rows":[]}})",
         "missing field `send_heading`"},
        {R"({"kind":"table","table":"Item"})",
         "invalid type: string \"Item\", expected struct FlipTable"},
    });
}

// Fit indices are chars 0 and fills 1. A chars count is read as usize, so the largest 64-bit
// unsigned value round-trips. One more is read as a float and refused.
TEST(TableWidgets, HeadingsFitsAndChoiceStates) {
    // The unknown "width" is dropped, and fills drops the "chars" it came with. Negative values,
    // integral floats such as 12.0 and quoted numbers are all refused as usize. A unit may be
    // written as an empty map but not as an empty sequence, and a map must have exactly one key.
    // Heading's order is label, hint, fit; RangeChoice's is label, state, set; HowSection's is
    // title, lines. The extra "x" there is dropped, while a duplicated "label" inside a nested
    // choice is refused.
    expect_cases({
        {R"({"kind":"heading","heading":{"fit":{"kind":0,"chars":18446744073709551615},"width":9,"hint":"h","label":"l"}})",
         R"({"kind":"heading","heading":{"label":"l","hint":"h","fit":{"kind":"chars","chars":18446744073709551615}}})"},
        {R"({"kind":"heading","heading":["l","h",{"kind":"fills","chars":3}]})",
         R"({"kind":"heading","heading":{"label":"l","hint":"h","fit":{"kind":"fills"}}})"},
        {R"({"kind":"heading","heading":["l","h"]})",
         "invalid length 2, expected struct Heading with 3 elements"},
        {R"({"kind":"heading","heading":["l","h",["fills"],4]})",
         "invalid length 4, expected 3 elements in sequence"},
        {R"({"kind":"heading","heading":["l","h",["chars"]]})",
         "invalid length 0, expected struct variant Fit::Chars with 1 element"},
        {R"({"kind":"heading","heading":["l","h",["fills",1]]})",
         "invalid length 1, expected 0 elements in sequence"},
        {R"({"kind":"heading","heading":["l","h",{"kind":"Chars","chars":1}]})",
         "unknown variant `Chars`, expected `chars` or `fills`"},
        {R"({"kind":"heading","heading":["l","h",{"kind":"chars","chars":-1}]})",
         "invalid value: integer `-1`, expected usize"},
        {R"({"kind":"heading","heading":["l","h",{"kind":"chars","chars":12.0}]})",
         "invalid type: floating point `12.0`, expected usize"},
        {R"({"kind":"heading","heading":["l","h",{"kind":"chars","chars":18446744073709551616}]})",
         "invalid type: floating point `1.8446744073709552e19`, expected usize"},
        {R"({"kind":"heading","heading":["l","h",{"kind":"chars","chars":"12"}]})",
         "invalid type: string \"12\", expected usize"},
        {R"({"kind":"heading","heading":["l","h",{"kind":2}]})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},

        {R"({"kind":"choice","choice":{"state":"other","label":"12 h","within":"twelve_hours"}})",
         R"({"kind":"choice","choice":{"within":"twelve_hours","label":"12 h","state":"other"}})"},
        {R"({"kind":"choice","choice":["day","24 h",{"current":[]}]})",
         "invalid type: sequence, expected unit"},
        {R"({"kind":"choice","choice":["day","24 h",{}]})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"choice","choice":["day","24 h",0]})",
         "invalid type: integer `0`, expected string or map"},
        {R"({"kind":"choice","choice":["day","24 h"]})",
         "invalid length 2, expected struct WithinChoice with 3 elements"},

        {R"({"kind":"row","row":{"label":"Pace","choices":[]}})", "missing field `hint`"},
        {R"({"kind":"row","row":{"label":"Pace","hint":"","choices":[{"label":"a","label":"b"}]}})",
         "duplicate field `label`"},
        {R"({"kind":"row","row":["Pace","",[["Any","current",["defaults"]]]]})",
         R"({"kind":"row","row":{"label":"Pace","hint":"","choices":[{"label":"Any","state":"current","set":{"kind":"defaults"}}]}})"},
        {R"({"kind":"row","row":["Pace","",[["Any","current"]]]})",
         "invalid length 2, expected struct RangeChoice with 3 elements"},
        {R"({"kind":"row","row":["Pace",""]})",
         "invalid length 2, expected struct RangeRow with 3 elements"},

        {R"({"kind":"how","how":[["Why",["a","b"]],{"lines":[],"title":"t","x":0}]})",
         R"({"kind":"how","how":[{"title":"Why","lines":["a","b"]},{"title":"t","lines":[]}]})"},
        {R"({"kind":"how","how":[["Why"]]})",
         "invalid length 1, expected struct HowSection with 2 elements"},
        {R"({"kind":"how","how":["Why"]})",
         "invalid type: string \"Why\", expected struct HowSection"},
        {R"({"kind":"how","how":{}})", "invalid type: map, expected a sequence"},
    });
}

// SendAnswer indices are sent 0, nothing 1, empty 2; SentView's order is says, load, code.
// GameFiles' flips is read as u32, so 4294967295 round-trips and 4294967296 is refused as out of
// range.
TEST(SendRecords, AnswersInsideARepliesAndTheStrictPlanCount) {
    // Only plain integer literals count for u32: -0 is read as the float -0.0, and 3.0 and 1e2 as
    // floats, and all three are refused. GameFiles takes exactly data, toc, flips in array form.
    expect_cases({
        {R"({"kind":"answer","answer":{"says":"x","kind":1}})",
         R"({"kind":"answer","answer":{"kind":"nothing","says":"x"}})"},
        {R"({"kind":"answer","answer":["sent",["s","l","c"]]})",
         R"({"kind":"answer","answer":{"kind":"sent","sent":{"says":"s","load":"l","code":"c"}}})"},
        {R"({"kind":"answer","answer":[2,["t","b",[]]]})",
         R"({"kind":"answer","answer":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {R"({"kind":"answer","answer":{"kind":3}})",
         "invalid value: integer `3`, expected variant index 0 <= i < 3"},
        {R"({"kind":"answer","answer":{"kind":-1}})",
         "invalid type: integer `-1`, expected variant identifier"},
        {R"({"kind":"answer","answer":{"kind":"Sent"}})",
         "unknown variant `Sent`, expected one of `sent`, `nothing`, `empty`"},
        {R"({"kind":"answer","answer":["sent"]})",
         "invalid length 0, expected struct variant SendAnswer::Sent with 1 element"},
        {R"({"kind":"answer","answer":["nothing"]})",
         "invalid length 0, expected struct variant SendAnswer::Nothing with 1 element"},
        {R"({"kind":"answer","answer":["empty"]})",
         "invalid length 0, expected struct variant SendAnswer::Empty with 1 element"},
        {R"({"kind":"answer","answer":["sent",["s","l"]]})",
         "invalid length 2, expected struct SentView with 3 elements"},
        {R"({"kind":"answer","answer":["sent","s"]})",
         "invalid type: string \"s\", expected struct SentView"},
        {R"({"kind":"answer","answer":"sent"})",
         "invalid type: string \"sent\", expected internally tagged enum SendAnswer"},

        {R"({"kind":"files","files":["d","t",0]})",
         R"({"kind":"files","files":{"data":"d","toc":"t","flips":0}})"},
        {R"({"kind":"files","files":{"flips":4294967295,"toc":"","data":""}})",
         R"({"kind":"files","files":{"data":"","toc":"","flips":4294967295}})"},
        {R"({"kind":"files","files":["d","t",4294967296]})",
         "invalid value: integer `4294967296`, expected u32"},
        {R"({"kind":"files","files":["d","t",-1]})", "invalid value: integer `-1`, expected u32"},
        {R"({"kind":"files","files":["d","t",-0]})",
         "invalid type: floating point `-0.0`, expected u32"},
        {R"({"kind":"files","files":["d","t",3.0]})",
         "invalid type: floating point `3.0`, expected u32"},
        {R"({"kind":"files","files":["d","t",1e2]})",
         "invalid type: floating point `100.0`, expected u32"},
        {R"({"kind":"files","files":["d","t","3"]})", "invalid type: string \"3\", expected u32"},
        {R"({"kind":"files","files":["d","t"]})",
         "invalid length 2, expected struct GameFiles with 3 elements"},
        {R"({"kind":"files","files":["d","t",1,2]})",
         "invalid length 4, expected 3 elements in sequence"},
        {R"({"kind":"files","files":null})", "invalid type: null, expected struct GameFiles"},
    });
}

// The outermost unions of the two answers: their tag is a word, and faults about it carry a place.
TEST(FlipAnswers, TheAnswersOwnTag) {
    // This string is 48 characters long, which the column of the trailing-characters case below
    // depends on.
    constexpr std::string_view empty = R"({"title":"No scan","body":"Scan.","steps":["a"]})";
    const auto with_empty = [&](std::string_view before, std::string_view after) {
        return std::string(before) + std::string(empty) + std::string(after);
    };
    // The one written form puts the tag first and the variant's member after it.
    const std::string canonical_empty = with_empty(R"({"kind":"empty","empty":)", "}");
    // The tag may come last, and "board", which belongs to the other variant, is dropped without
    // being read.
    EXPECT_EQ(outcome<FlipAnswer>(with_empty(R"({"empty":)", R"(,"kind":"empty","board":7})")),
              canonical_empty);
    // A trailing LF, CR, LF after the array form is whitespace and reads the same as the object
    // form.
    EXPECT_EQ(outcome<FlipAnswer>(with_empty(R"(["empty",)", "]\n\r\n")), canonical_empty);
    // A numbered tag is refused at the answer's own level, and the fault carries its place; column
    // 9 is the 0 after {"kind":.
    EXPECT_EQ(outcome<FlipAnswer>(with_empty(R"({"kind":0,"empty":)", "}")),
              "invalid type: integer `0`, expected variant identifier at line 1 column 9");
    // Worked: the 24-character head plus 48 characters of empty reach 72, "}" is 73, the space 74,
    // so x is at 75.
    EXPECT_EQ(outcome<FlipAnswer>(with_empty(R"({"kind":"empty","empty":)", "} x")),
              "trailing characters at line 1 column 75");
    // A fault inside a variant, such as a missing member, is reported without a place, unlike
    // faults about the outermost tag.
    EXPECT_EQ(outcome<FlipAnswer>(R"({"kind":"ready"})"), "missing field `board`");
    EXPECT_EQ(outcome<FlipAnswer>(R"(["empty"])"),
              "invalid length 0, expected struct variant FlipAnswer::Empty with 1 element");
    EXPECT_EQ(outcome<FlipAnswer>(R"(["ready"])"),
              "invalid length 0, expected struct variant FlipAnswer::Ready with 1 element");
    // The empty variant takes exactly one element after its tag, so the extra 1 makes a length of
    // 2.
    EXPECT_EQ(outcome<FlipAnswer>(with_empty(R"(["empty",)", ",1]")),
              "invalid length 2, expected 1 element in sequence");
    // Column 15 is the closing quote of "Ready", the end of the tag word at fault.
    EXPECT_EQ(outcome<FlipAnswer>(R"({"kind":"Ready"})"),
              "unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15");
    EXPECT_EQ(
        outcome<FlipAnswer>(R"("ready")"),
        "invalid type: string \"ready\", expected internally tagged enum FlipAnswer at line 1 "
        "column 7");
    // Empty input fails before any character is read, so the column is 0.
    EXPECT_EQ(outcome<FlipAnswer>(""), "EOF while parsing a value at line 1 column 0");

    // Members are rewritten in the order kind, says, code, load, load_nowhere, files, whatever
    // order they came in.
    EXPECT_EQ(
        outcome<SendReply>(
            R"({"files":{"data":"","toc":"","flips":0},"load_nowhere":"","load":"","code":"c","says":"s","kind":"sent"})"),
        R"({"kind":"sent","says":"s","code":"c","load":"","load_nowhere":"","files":{"data":"","toc":"","flips":0}})");
    // The answered variant's array form takes its inner answer as the single element; the trailing
    // space is whitespace.
    EXPECT_EQ(outcome<SendReply>(R"(["answered",{"kind":"nothing","says":"x"}] )"),
              R"({"kind":"answered","answer":{"kind":"nothing","says":"x"}})");
    // load_nowhere is required even when every other member, files included, is present.
    EXPECT_EQ(outcome<SendReply>(
                  R"({"kind":"sent","says":"s","code":"c","load":"l","files":["d","t",1]})"),
              "missing field `load_nowhere`");
    EXPECT_EQ(
        outcome<SendReply>(
            R"({"kind":"sent","says":"y","code":"c","load":"l","load_nowhere":"n","says":"z"})"),
        "duplicate field `says`");
    // Column 25 is the end of the second "kind" key, where the duplicate is found.
    EXPECT_EQ(outcome<SendReply>(R"({"kind":"answered","kind":"answered"})"),
              "duplicate field `kind` at line 1 column 25");
    // A null inner answer is faulted at the inner level, so it carries no place.
    EXPECT_EQ(outcome<SendReply>(R"({"kind":"answered","answer":null})"),
              "invalid type: null, expected internally tagged enum SendAnswer");
    // A number as the outermost tag is refused here too, at column 2 where the 1 sits.
    EXPECT_EQ(outcome<SendReply>(R"([1,{"kind":"nothing","says":"x"}])"),
              "invalid type: integer `1`, expected variant identifier at line 1 column 2");
    // An empty array has no tag to read; column 2 is the closing bracket.
    EXPECT_EQ(outcome<SendReply>("[]"), "missing field `kind` at line 1 column 2");
    // The sent variant needs five values after its tag, and three are given.
    EXPECT_EQ(outcome<SendReply>(R"(["sent","s","c","l"])"),
              "invalid length 3, expected struct variant SendReply::Sent with 5 elements");
    EXPECT_EQ(outcome<SendReply>(R"(["answered"])"),
              "invalid length 0, expected struct variant SendReply::Answered with 1 element");
    // Column 16 is the closing quote of "answer", which is not a tag word of SendReply.
    EXPECT_EQ(outcome<SendReply>(R"({"kind":"answer"})"),
              "unknown variant `answer`, expected `sent` or `answered` at line 1 column 16");
    // A bare null is faulted at column 4, its last character.
    EXPECT_EQ(outcome<SendReply>("null"),
              "invalid type: null, expected internally tagged enum SendReply at line 1 column 4");
}

}  // namespace
