/*
 * Checks that read_upload_answer turns a server body into the matching UploadAnswer alternative,
 * and that it refuses any body that breaks its rules. The first test feeds bodies that differ in
 * form: the state tag comes first, last, or as the first element of an array, and some have
 * surrounding whitespace or unknown members. It compares both the alternative index and the
 * written JSON with the expected value. The second test lists bodies that must each fail to read.
 */
#include "market/account/upload_answer.hpp"

#include "json/write.hpp"

#include <gtest/gtest.h>

namespace {

using namespace market::account;

// In the second done row the counts sit at the signed 32-bit limits, -2147483648 and 2147483647,
// and they read unchanged. The array row shows that a record may be given positionally as tag,
// upload, found, new, counted.
TEST(UploadAnswer, ReadsEveryStateWhereverTheTagStands) {
    struct Case {
        const char* body;
        UploadAnswer expected;
    };
    const Case cases[] = {
        {R"({"state":"queued","upload":"u1"})", UploadAnswerQueued{"u1"}},
        {R"({"upload":"u1","state":"queued"})", UploadAnswerQueued{"u1"}},
        {" \t\r\n{\"state\":\"parsing\",\"upload\":\"u2\"}\n", UploadAnswerParsing{"u2"}},
        {R"({"state":"done","upload":"u3","found":3,"new":1,"counted":2,"extra":[1,{"a":null}]})",
         UploadAnswerDone{"u3", 3, 1, 2}},
        {R"({"state":"done","upload":"u3","found":-1,"new":-2147483648,"counted":2147483647})",
         UploadAnswerDone{"u3", -1, -2147483648, 2147483647}},
        {R"({"state":"refused","upload":"u4","says":"Not a scan."})",
         UploadAnswerRefused{"u4", "Not a scan."}},
        {R"(["done","u5",1,2,3])", UploadAnswerDone{"u5", 1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto read = read_upload_answer(c.body);
        ASSERT_TRUE(read.ok()) << c.body << ": " << read.error().text();
        // Comparing the indexes first names a wrong alternative directly, before std::get below is
        // asked for the expected type.
        EXPECT_EQ(read->index(), c.expected.index()) << c.body;
        // Visiting the expected value yields its concrete type V, so the read value can be fetched
        // as the same alternative. The cast hands std::visit the underlying variant type.
        std::visit(
            [&](const auto& expected) {
                using V = std::decay_t<decltype(expected)>;
                const auto& got = std::get<V>(*read);
                // Comparing written JSON needs no equality on the alternatives and checks every
                // field at once.
                EXPECT_EQ(tavik::json::write(got), tavik::json::write(expected)) << c.body;
            },
            static_cast<const UploadAnswer::variant&>(c.expected));
    }
}

TEST(UploadAnswer, RefusesEveryAnswerThatBreaksTheRules) {
    // The 3.0 and 1e2 rows show that a float-written count is refused even when it is whole.
    // 2147483648 is one past the signed 32-bit maximum. A refused answer without says, a repeated
    // tag or field, trailing text and a wrong array length are all failures.
    for (const char* body : {
             R"({"state":"done","upload":"u","found":1,"new":1})",
             R"({"state":"done","upload":"u","found":3.0,"new":1,"counted":1})",
             R"({"state":"done","upload":"u","found":"3","new":1,"counted":1})",
             R"({"state":"done","upload":"u","found":2147483648,"new":1,"counted":1})",
             R"({"state":"done","upload":"u","found":1e2,"new":1,"counted":1})",
             R"({"state":"done","upload":"u","found":null,"new":1,"counted":1})",
             R"({"state":"waiting","upload":"u"})",
             R"({"upload":"u"})",
             R"({"state":"queued","state":"queued","upload":"u"})",
             R"({"state":1,"upload":"u"})",
             R"({"state":"refused","upload":"u"})",
             R"({"state":"queued","upload":"u"} {})",
             R"({"state":"queued","upload":"u"}x)",
             R"({"state":"queued","upload":"u","upload":"v"})",
             R"(["queued"])",
             R"(["queued","u","v"])",
             "",
         }) {
        EXPECT_FALSE(read_upload_answer(body).ok()) << body;
    }
}

}  // namespace
