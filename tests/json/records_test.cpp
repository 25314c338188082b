// Records, unions and word sets below the answer's own tag: their accepted forms, the canonical
// text they are written back as, and every message, which carries no position.

#include <gtest/gtest.h>

#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

// A ready answer around one lane, whose `kind` is an ordinary field and not a tag.
std::string with_lane(std::string_view lane) {
    // Gives `marks` in array form and takes the lane's text verbatim. `written_lane` gives the
    // writer's object form of the same answer.
    return std::string(R"({"kind":"ready","tiles":[],"ticks":[],"marks":["blank"],"lane":)") +
           std::string(lane) + "}";
}

std::string written_lane(std::string_view lane) {
    return std::string(
               R"({"kind":"ready","tiles":[],"ticks":[],"marks":{"kind":"blank"},"lane":)") +
           std::string(lane) + "}";
}

// Object members may come in any order, and unknown members of any depth are skipped. The array
// form is positional, `kind` then `quality`, and every form is written in declared order.
TEST(Records, ObjectAndArrayFormsReadAlikeAndAreWrittenAsObjects) {
    const Case cases[] = {
        {R"({"kind":"a","quality":"rare"})", R"({"kind":"a","quality":"rare"})"},
        {R"({"quality":"rare","kind":"a"})", R"({"kind":"a","quality":"rare"})"},
        {R"(["a","rare"])", R"({"kind":"a","quality":"rare"})"},
        {R"({"extra":{"deep":[1,{"x":null}]},"quality":"rare","kind":"a","more":5})",
         R"({"kind":"a","quality":"rare"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Answer>(with_lane(c.input)), written_lane(c.expected)) << c.input;
    }
}

// Too short an array names the record, as in `struct Lane with 2 elements`. Too long an array
// names only the element count. A scalar in place of the record names `struct Lane`, and a wrong
// field type names only the expected type.
TEST(Records, RefusalsNameTheFieldOrTheShape) {
    const Case cases[] = {
        {R"({"kind":"a","kind":"a","quality":"rare"})", "duplicate field `kind`"},
        {R"({"quality":"rare","kind":"a","quality":"rare"})", "duplicate field `quality`"},
        {R"({"quality":"rare"})", "missing field `kind`"},
        {R"({})", "missing field `kind`"},
        {R"({"other":1})", "missing field `kind`"},
        {R"([])", "invalid length 0, expected struct Lane with 2 elements"},
        {R"(["a"])", "invalid length 1, expected struct Lane with 2 elements"},
        {R"(["a","rare",null])", "invalid length 3, expected 2 elements in sequence"},
        {R"(["a","rare",1,2])", "invalid length 4, expected 2 elements in sequence"},
        {R"("a")", "invalid type: string \"a\", expected struct Lane"},
        {R"(null)", "invalid type: null, expected struct Lane"},
        {R"(true)", "invalid type: boolean `true`, expected struct Lane"},
        {R"(-7)", "invalid type: integer `-7`, expected struct Lane"},
        {R"(2.5)", "invalid type: floating point `2.5`, expected struct Lane"},
        {R"({"kind":5,"quality":"rare"})", "invalid type: integer `5`, expected a string"},
        {R"({"kind":null,"quality":"rare"})", "invalid type: null, expected a string"},
        {R"({"kind":{},"quality":"rare"})", "invalid type: map, expected a string"},
        {R"({"kind":["a"],"quality":"rare"})", "invalid type: sequence, expected a string"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Answer>(with_lane(c.input)), c.expected) << c.input;
    }
}

TEST(Records, ListsAreArraysOnlyAndStopAtTheFirstBadElement) {
    const auto tiles = [](std::string_view list) {
        return std::string(R"({"kind":"ready","tiles":)") + std::string(list) +
               R"(,"ticks":[],"marks":["blank"],"lane":["a","rare"]})";
    };
    EXPECT_EQ(outcome<Answer>(tiles("{}")), "invalid type: map, expected a sequence");
    EXPECT_EQ(outcome<Answer>(tiles("null")), "invalid type: null, expected a sequence");
    // The first tile is valid, so the refusal comes from the second element, `5`. Reading stops
    // there.
    EXPECT_EQ(outcome<Answer>(tiles(R"([["a",["plain","x"],"d","up"],5])")),
              "invalid type: integer `5`, expected struct StatTile");
}

// The tag may be a word or an index, with 0 for `lines` and 1 for `bars`, and may stand anywhere,
// even under an escaped name. In the array form the tag is the first element. `blank` ignores
// every other member, even one whose value would be refused elsewhere, and the writer puts the tag
// first.
TEST(Unions, TagAnywhereNumberedBelowTheAnswerWrittenFirst) {
    const auto marks = [](std::string_view value) {
        return std::string(R"({"kind":"ready","tiles":[],"ticks":[],"marks":)") +
               std::string(value) + R"(,"lane":["a","rare"]})";
    };
    const auto written = [](std::string_view value) {
        return std::string(R"({"kind":"ready","tiles":[],"ticks":[],"marks":)") +
               std::string(value) + R"(,"lane":{"kind":"a","quality":"rare"}})";
    };
    const Case read[] = {
        {R"({"kind":"bars","keys":[],"width":"3em"})",
         R"({"kind":"bars","keys":[],"width":"3em"})"},
        {R"({"width":"3em","keys":[["k","two"]],"kind":"bars"})",
         R"({"kind":"bars","keys":[{"label":"k","slot":"two"}],"width":"3em"})"},
        {R"({"kind":1,"keys":[],"width":"3em"})", R"({"kind":"bars","keys":[],"width":"3em"})"},
        {R"(["bars",[],"3em"])", R"({"kind":"bars","keys":[],"width":"3em"})"},
        {R"([0,[]])", R"({"kind":"lines","keys":[]})"},
        {R"({"kind":"blank","keys":"anything","x":[1]})", R"({"kind":"blank"})"},
        {R"(["blank"])", R"({"kind":"blank"})"},
        {R"({"keys":[],"width":"3em","kind":1})", R"({"kind":"bars","keys":[],"width":"3em"})"},
        {R"({"keys":[],"width":"3em","ki\u006ed":"bars"})",
         R"({"kind":"bars","keys":[],"width":"3em"})"},
        {R"({"x":[1],"keys":"anything","kind":"blank"})", R"({"kind":"blank"})"},
    };
    for (const Case& c : read) {
        EXPECT_EQ(outcome<Answer>(marks(c.input)), written(c.expected)) << c.input;
    }
    // The order of checks follows from these rows. A valid first tag followed by a second gives a
    // duplicate, even when a field is bad. A bad first tag is reported even when a second tag
    // follows. Fields are read only after the tag. In the array form, lengths count the elements
    // after the tag.
    const Case refused[] = {
        {R"({"keys":[]})", "missing field `kind`"},
        {R"([])", "missing field `kind`"},
        {R"({"kind":"bars","kind":"bars"})", "duplicate field `kind`"},
        // The tag is looked for among all members before any field is read.
        {R"({"kind":"bars","keys":5,"kind":"bars"})", "duplicate field `kind`"},
        {R"({"keys":[],"kind":"bars","kind":"x"})", "duplicate field `kind`"},
        {R"({"kind":"blank","x":1,"kind":"lines"})", "duplicate field `kind`"},
        {R"({"keys":5,"kind":"bars","width":"3em"})",
         "invalid type: integer `5`, expected a sequence"},
        // A tag after other members is read before them all, the first tag before a second.
        {R"({"keys":5,"kind":"bars","kind":"bars"})", "duplicate field `kind`"},
        {R"({"keys":5,"width":"3em","kind":"Bars"})",
         "unknown variant `Bars`, expected one of `lines`, `bars`, `blank`"},
        {R"({"keys":5,"kind":3})", "invalid value: integer `3`, expected variant index 0 <= i < 3"},
        {R"({"keys":5,"kind":-1})", "invalid type: integer `-1`, expected variant identifier"},
        {R"({"keys":[],"kind":"x","kind":"bars"})",
         "unknown variant `x`, expected one of `lines`, `bars`, `blank`"},
        {R"({"x":1,"kind":"blank","kind":"lines"})", "duplicate field `kind`"},
        {R"({"width":"3em","kind":"bars"})", "missing field `keys`"},
        {R"({"keys":[],"width":"3em","kind":"bars","width":"4em"})", "duplicate field `width`"},
        {R"({"kind":"Bars"})", "unknown variant `Bars`, expected one of `lines`, `bars`, `blank`"},
        {R"({"kind":3})", "invalid value: integer `3`, expected variant index 0 <= i < 3"},
        {R"({"kind":-1})", "invalid type: integer `-1`, expected variant identifier"},
        {R"({"kind":1.0})", "invalid type: floating point `1.0`, expected variant identifier"},
        {R"({"kind":true})", "invalid type: boolean `true`, expected variant identifier"},
        {R"({"kind":null})", "invalid type: null, expected variant identifier"},
        {R"({"kind":{}})", "invalid type: map, expected variant identifier"},
        {R"([["bars"]])", "invalid type: sequence, expected variant identifier"},
        {R"("bars")", "invalid type: string \"bars\", expected internally tagged enum PanelMarks"},
        {R"(7)", "invalid type: integer `7`, expected internally tagged enum PanelMarks"},
        {R"({"kind":"bars","keys":[]})", "missing field `width`"},
        {R"({"kind":"bars","keys":[],"keys":[]})", "duplicate field `keys`"},
        {R"(["bars"])",
         "invalid length 0, expected struct variant PanelMarks::Bars with 2 elements"},
        {R"(["lines"])",
         "invalid length 0, expected struct variant PanelMarks::Lines with 1 element"},
        {R"(["lines",[],1])", "invalid length 2, expected 1 element in sequence"},
        {R"(["blank",1])", "invalid length 1, expected 0 elements in sequence"},
        {R"(["blank",1,2])", "invalid length 2, expected 0 elements in sequence"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(outcome<Answer>(marks(c.input)), c.expected) << c.input;
    }
}

// The whole text is checked before any record is read from it: a fault of the text outranks a
// fault of a record that stands before it.
TEST(Unions, TheTextIsCheckedBeforeTheRecords) {
    // The syntax fault at column 63 lies after the bad `tiles`, yet it is the one reported, and
    // with a position.
    EXPECT_EQ(outcome<Answer>(
                  R"({"kind":"ready","tiles":5,"ticks":[],"marks":["blank"],"x":[1,}],"lane":0})"),
              "expected value at line 1 column 63");
    // With the text well-formed, the `tiles` fault comes out without a position, and the missing
    // `lane` is not reported.
    EXPECT_EQ(outcome<Answer>(R"({"kind":"ready","tiles":5,"ticks":[],"marks":["blank"]})"),
              "invalid type: integer `5`, expected a sequence");
}

// The answer's own tag is read straight from the text: a word only, with positions.
TEST(Unions, TheAnswersOwnTagCarriesPositions) {
    // Unlike the tags of nested unions, the answer's tag refuses an index, as `{"kind":1}` and
    // `[1]` show. `[]` is missing its tag at column 2, the closing bracket.
    const Case cases[] = {
        {R"({})", "missing field `kind` at line 1 column 2"},
        {R"([])", "missing field `kind` at line 1 column 2"},
        {R"({"x":1})", "missing field `kind` at line 1 column 7"},
        {R"({"kind":"empty","kind":"empty"})", "duplicate field `kind` at line 1 column 22"},
        {R"({"kind" : "empty" , "kind" : "x"})", "duplicate field `kind` at line 1 column 27"},
        {R"({"kind":"Empty"})",
         "unknown variant `Empty`, expected one of `ready`, `empty`, `in_game` at line 1 column "
         "15"},
        {R"({"kind":1})",
         "invalid type: integer `1`, expected variant identifier at line 1 column 9"},
        {R"([1])", "invalid type: integer `1`, expected variant identifier at line 1 column 2"},
        {R"({"kind":["x"]})",
         "invalid type: sequence, expected variant identifier at line 1 column 8"},
        {R"("empty")",
         "invalid type: string \"empty\", expected internally tagged enum Answer at line 1 column "
         "7"},
        {R"(null)",
         "invalid type: null, expected internally tagged enum Answer at line 1 column 4"},
        {R"(5)",
         "invalid type: integer `5`, expected internally tagged enum Answer at line 1 column 1"},
        // Faults of the variant's own fields carry none.
        {R"({"kind":"empty"})", "missing field `empty`"},
        {R"(["empty"])", "invalid length 0, expected struct variant Answer::Empty with 1 element"},
        {R"(["in_game"])",
         "invalid length 0, expected struct variant Answer::InGame with 2 elements"},
        {R"(["empty",{"title":"","body":"","steps":[]},1])",
         "invalid length 2, expected 1 element in sequence"},
        {R"({"kind":"empty","empty":{"title":"","body":"","steps":[],"title":""}})",
         "duplicate field `title`"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Answer>(c.input), c.expected) << c.input;
    }
}

// A word reads from a string or from an object whose one member has a `null` or `{}` value. It is
// case-sensitive and not trimmed. An object with other than one member is refused even if one name
// is valid.
TEST(Words, StringOrOneMemberObjectWrittenAsTheString) {
    const Case cases[] = {
        {R"("rare")", R"("rare")"},
        {R"({"rare":null})", R"("rare")"},
        {R"({"rare":{}})", R"("rare")"},
        {R"("Rare")",
         "unknown variant `Rare`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"(" rare")",
         "unknown variant ` rare`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"({"Rare":null})",
         "unknown variant `Rare`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"({})", "invalid value: map, expected map with a single key"},
        {R"({"rare":null,"epic":null})", "invalid value: map, expected map with a single key"},
        {R"({"nope":1,"epic":null})", "invalid value: map, expected map with a single key"},
        {R"({"rare":1})", "invalid type: integer `1`, expected unit"},
        {R"({"rare":[]})", "invalid type: sequence, expected unit"},
        {R"({"rare":{"x":null}})", "invalid type: map, expected unit"},
        {R"({"nope":1})",
         "unknown variant `nope`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"(3)", "invalid type: integer `3`, expected string or map"},
        {R"(0)", "invalid type: integer `0`, expected string or map"},
        {R"(null)", "invalid type: null, expected string or map"},
        {R"(["rare"])", "invalid type: sequence, expected string or map"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            outcome<Answer>(
                with_lane(std::string(R"({"kind":"a","quality":)") + std::string(c.input) + "}")),
            c.expected.front() == '"' ? written_lane(std::string(R"({"kind":"a","quality":)") +
                                                     std::string(c.expected) + "}")
                                      : std::string(c.expected))
            << c.input;
    }
}

TEST(Words, TwoWordsAreJoinedWithOr) {
    // With exactly two words, the list reads `sign_in` or `busy`. The three-or-more lists above
    // read `one of`.
    EXPECT_EQ(outcome<Refusal>(R"({"kind":"gone","says":""})"),
              "unknown variant `gone`, expected `sign_in` or `busy` at line 1 column 14");
}

// The fields `new` and `short` appear without an underscore, and the underscored names are
// refused. The counts use the six-element array form.
TEST(Names, KeywordsLoseTheirTrailingUnderscore) {
    const auto in_game = [](std::string_view upload) {
        return std::string(R"({"kind":"in_game","counts":[1,2,3,4,5,true],"upload":)") +
               std::string(upload) + "}";
    };
    EXPECT_EQ(outcome<Answer>(in_game(R"({"new":true,"shuffle":{"short":null}})")),
              R"({"kind":"in_game","counts":{"flips":1,"places":2,"level":3,"change":4,"chars":5,)"
              R"("on":true},"upload":{"new":true,"shuffle":"short"}})");
    EXPECT_EQ(outcome<Answer>(in_game(R"({"new_":true,"shuffle":"long"})")), "missing field `new`");
    EXPECT_EQ(outcome<Answer>(in_game(R"({"new":true,"shuffle":"short_"})")),
              "unknown variant `short_`, expected `long` or `short`");
}

// `pace` and `price` default to `any` when absent, and the array form may drop them from the end.
// An explicit `null` is refused rather than defaulted. `Set` counts three elements after the tag.
// `defaults` ignores any other members.
TEST(Defaulted, AbsentFieldsKeepTheirDefaults) {
    const Case cases[] = {
        {R"({"kind":"set","on":[]})", R"({"kind":"set","on":[],"pace":"any","price":"any"})"},
        {R"({"price":"one","on":["two"],"kind":"set"})",
         R"({"kind":"set","on":["two"],"pace":"any","price":"one"})"},
        {R"(["set",[],"half"])", R"({"kind":"set","on":[],"pace":"half","price":"any"})"},
        {R"(["set",[]])", R"({"kind":"set","on":[],"pace":"any","price":"any"})"},
        {R"(["defaults"])", R"({"kind":"defaults"})"},
        {R"({"kind":"defaults","on":"x","pace":17})", R"({"kind":"defaults"})"},
        {R"({"kind":"set"})", "missing field `on`"},
        {R"(["set"])", "invalid length 0, expected struct variant Filters::Set with 3 elements"},
        {R"({"kind":"set","on":[],"pace":null})", "invalid type: null, expected string or map"},
        {R"(["set",[],"half","one","any"])", "invalid length 4, expected 3 elements in sequence"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Filters>(c.input), c.expected) << c.input;
    }
}

}  // namespace
}  // namespace codec_test
