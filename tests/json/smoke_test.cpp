/*
 * Reads one answer and writes it back, with the union's tag moved to the front. It then checks
 * that an unknown tag is refused with the accepted words listed in declared order.
 */
#include <gtest/gtest.h>

#include "json/arguments.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "test_records.hpp"

namespace codec_test {

TEST(Smoke, ReadsAndWrites) {
    auto r = tavik::json::read_answer<Answer>(
        R"({"empty":{"title":"t","body":"b","steps":["a"]},"kind":"empty"})");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(tavik::json::write(*r),
              R"({"kind":"empty","empty":{"title":"t","body":"b","steps":["a"]}})");
    // Column 14 is where the reader stood just after the unknown tag's closing quote.
    auto bad = tavik::json::read_answer<Answer>(R"({"kind":"nope"})");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(
        bad.error().text(),
        "unknown variant `nope`, expected one of `ready`, `empty`, `in_game` at line 1 column 14");
}

}  // namespace codec_test
