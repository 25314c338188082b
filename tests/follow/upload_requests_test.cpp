#include "market/account/upload_requests.hpp"

#include "follow_fixture.hpp"

#include "market/account/pack.hpp"
#include "support/large_heads.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace market::account;
using testing::HasSubstr;
using testing::SizeIs;
using Answer = tavik::test::StandinAnswer;

// Wraps the two request builders so each test states only the id or the packed body.
class UploadRequests : public follow_test::FollowFixture {
  protected:
    tavik::Result<ProgressReply, AccountError> ask(std::string id) {
        return run(ask_upload(desk->account, std::move(id)));
    }
    // The default body is a placeholder and the duration is fixed at five seconds, for tests that
    // do not care what is sent.
    tavik::Result<UploadReply, AccountError> send(std::string packed = "frame") {
        return run(send_upload(desk->account, std::move(packed), std::chrono::seconds(5)));
    }

    // Opened with the fixture's default sign-in, which the Authorization check below shows to be
    // token-1.
    std::shared_ptr<market::desk::Desk> desk = open();
};

// Letters, digits, -, _ and ~ pass through, but dots, slashes, ?, # and = are percent-encoded.
// This keeps the whole id one segment under /v1/uploads/.
TEST_F(UploadRequests, TheIdIsOneEncodedPathSegment) {
    EXPECT_EQ(upload_path("u-1_x~"), "/v1/uploads/u-1_x~");
    // Dots are escaped too, so .. cannot be taken as a parent segment.
    EXPECT_EQ(upload_path(".."), "/v1/uploads/%2E%2E");
    EXPECT_EQ(upload_path("../../v1/auth/device?x=1#y"),
              "/v1/uploads/%2E%2E%2F%2E%2E%2Fv1%2Fauth%2Fdevice%3Fx%3D1%23y");
    // Escaping CR, LF, space and colon keeps an id from ending the request line and starting a
    // header of its own.
    EXPECT_EQ(upload_path("a b\r\nX-Evil: 1"), "/v1/uploads/a%20b%0D%0AX-Evil%3A%201");

    standin.script("GET", "/v1/uploads/*", json(200, R"({"state":"queued","upload":"x"})"));
    ASSERT_TRUE(ask("../v1/views/standing?a=b").ok());
    ASSERT_THAT(standin.requests(), SizeIs(1));
    EXPECT_EQ(standin.requests()[0].target, "/v1/uploads/%2E%2E%2Fv1%2Fviews%2Fstanding%3Fa%3Db");
}

TEST_F(UploadRequests, NobodySignedInSendsNothing) {
    auto signed_out = open(std::nullopt);
    auto asked = run(ask_upload(signed_out->account, "u1"));
    auto sent = run(send_upload(signed_out->account, "frame", std::chrono::seconds(5)));

    ASSERT_TRUE(asked.ok() && sent.ok());
    EXPECT_TRUE(std::holds_alternative<upload_reply::SignedOut>(*asked));
    EXPECT_TRUE(std::holds_alternative<upload_reply::SignedOut>(*sent));
    EXPECT_TRUE(standin.requests().empty());
}

// A 200 with an unknown state fails with the unknown-shape error. The 409 error text equals
// AccountError's Answer built from its says, and the 404 text names the status as well as the
// says.
TEST_F(UploadRequests, AProgressAskFailsOnRefusalsAndAnswersItCannotRead) {
    standin.script("GET", "/v1/uploads/a", json(200, R"({"upload":"a","state":"parsing"})"));
    standin.script("GET", "/v1/uploads/b",
                   json(409, R"({"kind":"conflict","says":"Sent twice."})"));
    standin.script("GET", "/v1/uploads/c",
                   json(404, R"({"kind":"not_found","says":"No such upload."})"));
    standin.script("GET", "/v1/uploads/d", json(200, R"({"state":"waiting","upload":"d"})"));

    auto parsing = ask("a");
    ASSERT_TRUE(parsing.ok());
    EXPECT_EQ(
        std::get<UploadAnswerParsing>(std::get<upload_reply::Answered>(*parsing).answer).upload,
        "a");
    EXPECT_EQ(ask("b").error().text(), AccountError{AccountError::Answer{"Sent twice."}}.text());
    EXPECT_EQ(ask("c").error().text(), "Tavik's server refused (404 Not Found): No such upload.");
    EXPECT_THAT(ask("d").error().text(),
                HasSubstr("Tavik's server answered in a shape the companion does not know: "));
}

// closed_port gives a port nothing listens on, so both requests fail to connect. They settle as
// Unreachable, not as errors, and each logs its own warning.
TEST_F(UploadRequests, NoAnswerIsUnreachableAndLogged) {
    auto far = open("token-1", "http://127.0.0.1:" + std::to_string(tavik::test::closed_port()));

    auto asked = run(ask_upload(far->account, "u1"));
    auto sent = run(send_upload(far->account, "frame", std::chrono::seconds(5)));

    ASSERT_TRUE(asked.ok() && sent.ok());
    EXPECT_TRUE(std::holds_alternative<upload_reply::Unreachable>(*asked));
    EXPECT_TRUE(std::holds_alternative<upload_reply::Unreachable>(*sent));
    EXPECT_THAT(logs.with("WARN market::account::gate: Tavik's server could not be reached to ask "
                          "about a sent file"),
                SizeIs(1));
    EXPECT_THAT(logs.with("WARN market::account::gate: Tavik's server could not be reached to send "
                          "the saved file"),
                SizeIs(1));
}

// A head too large to read, in an interim answer, a 202 or a 401, is no answer and keeps the
// sign-in, and so is a chunked body's trailer or chunk line too large; one just under is the
// answer, and its 401 ends the sign-in.
TEST_F(UploadRequests, AnUploadWhoseHeadIsTooLargeToReadIsNoAnswer) {
    const auto queued = json(202, R"({"state":"queued","upload":"up-1"})");
    const auto refused = json(401, R"({"kind":"sign_in","says":"Who are you?"})");
    // Alternative indexes taken from default-built replies, so rows can compare sent->index()
    // without naming the types.
    const auto answered = UploadReply(upload_reply::Answered{}).index();
    const auto signed_out = UploadReply(upload_reply::SignedOut{}).index();
    const auto unreachable = UploadReply(upload_reply::Unreachable{}).index();
    std::size_t unread = 0;
    // A 202 queued answer must read as Answered and a 401 as SignedOut, but only when its head is
    // read at all.
    for (const auto& [answer, expected] : {std::pair{queued, answered}, std::pair{refused, signed_out}}) {
        // Each row of large_heads carries an answer with an oversized part, and a read flag
        // telling whether it is still small enough to be read.
        for (const auto& row : tavik::test::large_heads(answer)) {
            SCOPED_TRACE(row.what);
            // A fresh signed-in Desk for each row, since a read 401 in the previous row clears the
            // token.
            desk = open();
            standin.script("POST", "/v1/uploads", row.answer, 1);
            auto sent = send();
            ASSERT_TRUE(sent.ok()) << sent.error().text();
            EXPECT_EQ(sent->index(), row.read ? expected : unreachable);
            // The token survives unless the row was read and its answer was the 401.
            EXPECT_EQ(vault->token.has_value(), !row.read || expected != signed_out);
            // Counts the unread rows, each of which must log the head-too-large warning checked
            // after the loop.
            unread += !row.read;
        }
    }
    EXPECT_THAT(logs.with("WARN market::account::gate: Tavik's server could not be reached to send "
                          "the saved file error=\"the answer's head was larger than the 64 KiB "
                          "the companion reads\""),
                SizeIs(unread));
}

// The body must be the packed bytes unchanged, labelled as zstd-encoded octets. No header value
// may mention the saved file's name.
TEST_F(UploadRequests, AnUploadCarriesThePackedBytesAndNothingElse) {
    auto saved = tree.file("Quillmark.lua", "Quillmark_Saved = { 1, 2, 3 }\n");
    auto packed = pack_saved_file(saved, 12);
    ASSERT_TRUE(packed.ok());

    auto sent = send(*packed);

    ASSERT_TRUE(sent.ok()) << sent.error().text();
    auto& answer = std::get<upload_reply::Answered>(*sent).answer;
    EXPECT_EQ(std::get<UploadAnswerQueued>(answer).upload, "up-1");
    auto requests = standin.requests();
    ASSERT_THAT(requests, SizeIs(1));
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/uploads");
    EXPECT_EQ(request.body, *packed);
    EXPECT_EQ(request.header("Content-Encoding"), "zstd");
    EXPECT_EQ(request.header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(request.header("Authorization"), "Bearer token-1");
    for (const auto& [name, value] : request.headers) {
        EXPECT_THAT(value, testing::Not(HasSubstr("Quillmark"))) << name;
    }
}

// 503, 429 and 502 all settle as Busy. retry_after_seconds is set only when the refusal carries
// it. A body not in the refusal shape, like the 400-character page, gives its first 300 characters
// as says.
TEST_F(UploadRequests, TheServiceAsksToWaitOrDeclines) {
    const std::string page(400, 'x');
    struct Case {
        const char* what;
        Answer answer;
        std::optional<std::uint64_t> retry;
        std::string says;
    };
    const Case busy[] = {
        {"refusal with a pause",
         json(503, R"({"kind":"busy","says":"Later.","retry_after_seconds":30})"), 30, "Later."},
        {"refusal without one", json(429, R"({"kind":"too_many","says":"Slow down."})"),
         std::nullopt, "Slow down."},
        {"no refusal", {.status = 502, .body = page}, std::nullopt, std::string(300, 'x')},
    };
    for (const auto& c : busy) {
        SCOPED_TRACE(c.what);
        standin.reset();
        standin.script("POST", "/v1/uploads", c.answer, 1);
        auto sent = send();
        ASSERT_TRUE(sent.ok());
        auto& waiting = std::get<upload_reply::Busy>(*sent);
        EXPECT_EQ(waiting.retry_after_seconds, c.retry);
        EXPECT_EQ(waiting.says, c.says);
    }
    // Only the 502 page lacks the refusal shape, so exactly one warning is expected across the
    // three cases.
    EXPECT_THAT(
        logs.with(
            "WARN market::account::client: Tavik's server asked the companion to wait, in a shape "
            "it does not know"),
        SizeIs(1));

    // A 413 is not a wait: it settles as Declined, keeping the status and the says.
    standin.script("POST", "/v1/uploads", json(413, R"({"kind":"too_large","says":"Too big."})"),
                   1);
    auto declined = send();
    ASSERT_TRUE(declined.ok());
    EXPECT_EQ(std::get<upload_reply::Declined>(*declined).status, 413);
    EXPECT_EQ(std::get<upload_reply::Declined>(*declined).says, "Too big.");
}

TEST_F(UploadRequests, A401EndsTheSignIn) {
    standin.script("POST", "/v1/uploads", json(401, R"({"kind":"sign_in","says":"Who are you?"})"));

    auto sent = send();

    ASSERT_TRUE(sent.ok());
    EXPECT_TRUE(std::holds_alternative<upload_reply::SignedOut>(*sent));
    EXPECT_THAT(
        logs.with(
            "WARN market::account::gate: Tavik's server no longer knows this sign-in, so the saved "
            "file was not sent says=\"Who are you?\""),
        SizeIs(1));
    EXPECT_FALSE(vault->token.has_value());
    auto again = send();
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(std::holds_alternative<upload_reply::SignedOut>(*again));
    EXPECT_THAT(standin.requests(), SizeIs(1));
}

}  // namespace
