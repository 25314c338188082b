// Unions inside unions, below the answer's tag, whose tags stand anywhere among their members:
// each is read from its own tag, not from a member of the same name inside it or around it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "outcome.hpp"

namespace codec_test {
namespace {

// `kind` is an ordinary field here, and the tag of the union around it.
struct LeafCount {
    // The array form of `LeafCount` would hold `count` and `kind` in this order; the written
    // object also follows it, after the union's tag: `{"state":"count","count":1,"kind":"k"}`.
    std::uint32_t count;
    std::string kind;
};
TAVIK_RECORD(LeafCount, count, kind)

struct LeafNone {};
TAVIK_RECORD(LeafNone)

struct Leaf : std::variant<LeafCount, LeafNone> {
    using variant::variant;
};
// `Leaf` is tagged by its own member `state`, with the words `count` and `none` in the order of
// its alternatives. A number also picks an alternative by that order, so `"state":0` reads as
// `count` and is written back as the word.
TAVIK_UNION(Leaf, state, count, none)

struct BoxFull {
    Leaf first;
    Leaf second;
};
TAVIK_RECORD(BoxFull, first, second)

struct BoxEmpty {};
TAVIK_RECORD(BoxEmpty)

struct Box : std::variant<BoxFull, BoxEmpty> {
    using variant::variant;
};
// `Box` is tagged by `kind`, the same name as the ordinary field of `LeafCount`. The test shows
// each object's `kind` belongs to that object only, and a leaf's `kind` never selects a box.
TAVIK_UNION(Box, kind, full, empty)

struct RoomOpen {
    std::vector<Box> boxes;
};
TAVIK_RECORD(RoomOpen, boxes)

struct Room : std::variant<RoomOpen> {
    using variant::variant;
};
// With a single alternative, the only word `Room` accepts for its tag is `open`.
TAVIK_UNION(Room, kind, open)

std::string room(std::string_view boxes) {
    // Wraps a list of boxes in an open room, so each case gives just the array's contents. The
    // expected text is wrapped the same way, because the writer puts `kind` first.
    return std::string(R"({"kind":"open","boxes":[)") + std::string(boxes) + "]}";
}

// In the first case, the second box's tag comes after its members, its second leaf uses the index
// 0, and its first leaf holds a `state` inside `x` that is skipped. The third box's inner
// `"kind":1` is skipped too. In the second case, a `none` leaf drops the `kind` it does not hold.
TEST(NestedUnions, EachTagIsFoundInItsOwnObject) {
    const Case cases[] = {
        {R"({"first":{"count":1,"kind":"k","state":"count"},"second":{"state":"none"},)"
         R"("kind":"full"},{"second":{"kind":"j","count":2,"state":0},"kind":"full",)"
         R"("first":{"x":{"a":1,"state":"count"},"state":"none"}},)"
         R"({"x":[{"b":1,"kind":1}],"kind":"empty"})",
         R"({"kind":"full","first":{"state":"count","count":1,"kind":"k"},)"
         R"("second":{"state":"none"}},{"kind":"full","first":{"state":"none"},)"
         R"("second":{"state":"count","count":2,"kind":"j"}},{"kind":"empty"})"},
        {R"({"kind":"full","first":{"state":"none"},"second":{"kind":"","state":"none"}})",
         R"({"kind":"full","first":{"state":"none"},"second":{"state":"none"}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Room>(room(c.input)), room(c.expected)) << c.input;
    }
}

// The bogus box tag is reported instead of the bad `count` beneath it. With a valid tag, the bad
// `count` comes out. A leaf without `state` is reported before the second box's missing `second`.
// Neither duplicate-tag fault carries a position, as these unions sit below the answer's tag.
TEST(NestedUnions, AnOuterTagOutranksTheFaultsInsideAndAMissingTagIsFoundAsSuch) {
    const Case cases[] = {
        {R"({"first":{"count":"x","state":"count"},"kind":"bogus"})",
         "unknown variant `bogus`, expected `full` or `empty`"},
        {R"({"first":{"count":"x","state":"count"},"second":{"state":"none"},"kind":"full"})",
         "invalid type: string \"x\", expected u32"},
        {R"({"first":{"count":1,"kind":"k"},"second":{"state":"none"},"kind":"full"},)"
         R"({"first":{"count":1,"kind":"k","state":"count"},"kind":"full"})",
         "missing field `state`"},
        {R"({"first":{"count":"x","state":"count","state":"none"},"kind":"full"})",
         "duplicate field `state`"},
        {R"({"first":{"state":"none"},"second":{"state":"none"},"kind":"full","kind":"empty"})",
         "duplicate field `kind`"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Room>(room(c.input)), c.expected) << c.input;
    }
}

}  // namespace
}  // namespace codec_test
