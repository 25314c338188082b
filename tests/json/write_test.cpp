// The writer: compact, fields in declared order, a union's tag first, texts escaped anew.

#include <gtest/gtest.h>

#include <string>

#include "market/screens/widgets/member_writers.hpp"
#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

using market::screens::Coin;
using market::screens::CoinUnit;
using market::screens::FigureMoney;
using market::screens::FigurePlain;

TEST(Write, TextsEscapeOnlyQuoteBackslashAndControlCharacters) {
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"a/b \x7f \xC3\xA9 \xF0\x9F\x98\x80", "\"a/b \x7f \xC3\xA9 \xF0\x9F\x98\x80\""},
        {"a\"", R"("a\"")"},
        {"ab\ncd", R"("ab\ncd")"},
        {"abcd\\efgh", R"("abcd\\efgh")"},
        {"0123456789abcde\t", R"("0123456789abcde\t")"},
        {"0123456789abcdefghi\"0123456789abcdefghi\x01",
         R"("0123456789abcdefghi\"0123456789abcdefghi\u0001")"},
        {"0123456789abcdefghij0123456789abcdefghij", R"("0123456789abcdefghij0123456789abcdefghij")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tavik::json::write(std::string(c.input)), c.expected);
    }
}

// Escapes of the service are undone and written again by the writer's own rule.
TEST(Write, EscapesAreWrittenAnew) {
    EXPECT_EQ(
        outcome<Answer>(
            R"({"kind":"empty","empty":{"title":"\t\/\u00e9\u0041\u001F","body":"","steps":[]}})"),
        "{\"kind\":\"empty\",\"empty\":{\"title\":\"\\t/\xC3\xA9"
        "A\\u001f\",\"body\":\"\",\"steps\":[]}}");
}

TEST(Write, RecordsUnionsListsAndOptionals) {
    // Builds a ready answer through the variants' inherited constructors. The writer emits its
    // nested records in declared field order.
    const Answer ready =
        Ready{{StatTile{"Price", FigureMoney{Money{{Coin{"12", CoinUnit::gold}}, "12 gold"}}, "+1%",
                        Tone::up}},
              {Tick{0.5, "a"}},
              PanelMarksBlank{},
              Lane{"k", Quality::epic}};
    EXPECT_EQ(tavik::json::write(ready),
              R"({"kind":"ready","tiles":[{"label":"Price","value":{"kind":"money","money":)"
              R"({"coins":[{"amount":"12","unit":"gold"}],"said":"12 gold"}},"delta":"+1%",)"
              R"("tone":"up"}],"ticks":[{"at":0.5,"label":"a"}],"marks":{"kind":"blank"},)"
              R"("lane":{"kind":"k","quality":"epic"}})");
    // An empty optional is written out as null rather than left out.
    EXPECT_EQ(tavik::json::write(Refusal{RefusalKind::busy, "wait", std::nullopt}),
              R"({"kind":"busy","says":"wait","retry_after_seconds":null})");
    EXPECT_EQ(tavik::json::write(Refusal{RefusalKind::busy, "wait", 30}),
              R"({"kind":"busy","says":"wait","retry_after_seconds":30})");
}

// A text is laid out in a buffer of its own size, counted beforehand.
TEST(Write, ATextFillsItsBufferExactly) {
    std::vector<Tick> ticks;
    // Quotes and newlines in each label make its written length differ from its raw length, so an
    // exact buffer needs the escapes counted beforehand.
    for (int i = 0; i < 40; ++i) ticks.push_back(Tick{i * 1e15, "tick \"" + std::to_string(i) + "\"\n"});
    const std::string text = tavik::json::write(ticks);
    // Capacity equal to size shows the buffer was sized by a count before writing and never grew.
    EXPECT_EQ(text.capacity(), text.size());
    // Tick ten's `at` is 10 × 1e15 = 1e16, which is written in exponent form as `1e+16`.
    EXPECT_NE(text.find(R"({"at":1e+16,"label":"tick \"10\"\n"})"), std::string::npos);
}

TEST(Write, AppendsToTheBufferGiven) {
    std::string out = "[";
    // This overload appends to the given string without clearing it or adding separators, so the
    // caller supplies the commas.
    tavik::json::write(out, Slot::three);
    out += ",";
    tavik::json::write(out, std::vector<std::string>{});
    EXPECT_EQ(out, R"(["three",[])");
}

TEST(Write, SharedMemberWritersPutTheirMembersIntoAnOpenObject) {
    std::string out;
    // Members go into out in call order, with commas between them, and close() adds the final
    // brace, so it must follow the last member.
    tavik::json::ObjectWriter object(out);
    // write_quality, write_empty and write_tiles choose their own member names, while the other
    // writers take the name as an argument.
    market::screens::write_quality(object, Quality::rare);
    market::screens::write_money(object, "best", Money{{}, "nothing"});
    market::screens::write_tone(object, "tone", Tone::caution);
    market::screens::write_figure_list(object, "cells", {FigurePlain{"x"}});
    market::screens::write_text_list(object, "head", {"a", "b"});
    market::screens::write_empty(object, EmptyState{"T", "B", {}});
    market::screens::write_tiles(object, {});
    object.close();
    EXPECT_EQ(out, R"({"quality":"rare","best":{"coins":[],"said":"nothing"},"tone":"caution",)"
                   R"("cells":[{"kind":"plain","text":"x"}],"head":["a","b"],)"
                   R"("empty":{"title":"T","body":"B","steps":[]},"tiles":[]})");
    std::string figure;
    // write_figure writes a standalone object into a plain string instead of adding a member.
    market::screens::write_figure(figure, FigurePlain{"y"});
    EXPECT_EQ(figure, R"({"kind":"plain","text":"y"})");
}

}  // namespace
}  // namespace codec_test
