/*
 * Drives the outbox through timed rounds against a scripted HTTP server and checks what it sends,
 * which uploads it keeps following, and when it pauses. Each test writes saved files with chosen
 * modification times into the fixture's tree and calls round with an explicit clock value. It then
 * inspects the returned counts, the recorded requests, the captured log lines and the outbox's
 * pending, ledger and wait_until fields. Because the time is passed in rather than read, a test
 * can step past the settling age or a requested pause without sleeping. A last test checks the
 * overflow-guarded clock arithmetic used for pauses.
 */
#include "market/account/outbox.hpp"

#include "follow_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zstd.h>

namespace {

using namespace market::account;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The bytes an upload's frame holds.
std::string unpack(const std::string& frame) {
    // The buffer is sized from the content size recorded in the frame header; ZSTD_decompress then
    // reports how many bytes it actually wrote, and the string is cut to that.
    std::string out(ZSTD_getFrameContentSize(frame.data(), frame.size()), '\0');
    auto n = ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size());
    // A fixed marker on failure gives the caller's comparison a readable value to fail on.
    if (ZSTD_isError(n)) return "unpackable";
    out.resize(n);
    return out;
}

// A fixed moment, so that every round's time is chosen by the test.
const SystemTime kStart{std::chrono::duration_cast<FileTicks>(std::chrono::seconds(1'735'000'000))};

// gtest builds a new fixture for each test, so the ledger, the pending list and any pause carry
// over between the rounds of one test but never between tests.
class OutboxRounds : public follow_test::FollowFixture {
  protected:
    std::shared_ptr<market::desk::Desk> desk = open();
    // Default client settings: the tests below observe a five-second settling age, a 120-second
    // default pause and a limit of thirty progress asks under them.
    Outbox outbox{market::account::ClientSettings{}, app.runtime().blocking()};

    tavik::Result<RoundCounts, PackError> round(const std::vector<std::string>& files,
                                                SystemTime now) {
        // Every round goes to the desk's account with a clock value the test picks; nothing here
        // reads the real time.
        return run(outbox.round(desk->account, files, now));
    }

    // Expects a round to succeed with these counts.
    void expect_round(const std::vector<std::string>& files, SystemTime now, std::uint32_t sent,
                      std::uint32_t finished) {
        auto counts = round(files, now);
        // A failed ASSERT returns only from this helper, so the counts are never read from an
        // error result, but the calling test carries on.
        ASSERT_TRUE(counts.ok()) << counts.error().text();
        EXPECT_EQ(counts->sent, sent);
        EXPECT_EQ(counts->finished, finished);
    }

    // Counts upload posts, the only requests that carry a packed file.
    std::size_t uploads() const { return count_requests("POST", "/v1/uploads"); }
    // Counts progress asks, the GETs that go under the uploads route with an upload name after the
    // slash.
    std::size_t asks() const { return count_requests("GET", "/v1/uploads/"); }
};

TEST_F(OutboxRounds, NothingToDoSendsNothing) {
    // An empty file list must finish with zero counts and with no request at all, not even a
    // progress ask.
    expect_round({}, kStart, 0, 0);
    EXPECT_THAT(standin.requests(), IsEmpty());
}

TEST_F(OutboxRounds, SendsASettledFileOnceAndFollowsItUntilItIsRead) {
    auto file = saved_file("a/Quillmark.lua", "one\ntwo\n", kStart);

    // 4999.5 ms after the write the file is still too fresh; the log shows the age cut down to
    // whole milliseconds, 4999.
    expect_round({file}, kStart + 4999500us, 0, 0);
    EXPECT_EQ(uploads(), 0u);
    EXPECT_THAT(
        logs.with(
            "DEBUG market::account::outbox: the saved file was written a moment ago, so it is sent "
            "once the game is done with it age_ms=4999"),
        SizeIs(1));

    // At exactly five seconds the file is posted, so a file whose age equals the settling age
    // counts as settled.
    expect_round({file}, kStart + 5s, 1, 0);
    EXPECT_EQ(uploads(), 1u);
    EXPECT_THAT(
        logs.with("INFO market::account::outbox: the saved file went to Tavik's server file=" +
                  file),
        SizeIs(1));
    // A sent file is followed through one pending entry until the server reports that it has been
    // read.
    ASSERT_THAT(outbox.pending, SizeIs(1));
    EXPECT_EQ(outbox.pending[0].file, file);

    // The stand-in has read it by the next round; the unchanged file is not sent again.
    expect_round({file}, kStart + 30s, 0, 1);
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(asks(), 1u);
    EXPECT_THAT(
        logs.with("INFO market::account::outbox: Tavik's server read the sent file upload=up-"),
        SizeIs(1));
    EXPECT_THAT(outbox.pending, IsEmpty());

    // With nothing pending and the file unchanged, a round makes no request at all.
    expect_round({file}, kStart + 60s, 0, 0);
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(asks(), 1u);

    // A new version goes again once it has settled.
    saved_file("a/Quillmark.lua", "one\ntwo\nthree\n", kStart + 61s);
    // The rewrite is dated 61 s, so at 70 s it is nine seconds old, past the five-second wait, and
    // counts as a new version.
    expect_round({file}, kStart + 70s, 1, 0);
    EXPECT_EQ(uploads(), 2u);
}

TEST_F(OutboxRounds, AFileDatedAfterTheClockWaitsForIt) {
    auto file = saved_file("a/Quillmark.lua", "x", kStart + 1s);

    // The file is dated one second after the clock value passed in, so its age would be negative;
    // the round logs a warning and holds the file back.
    expect_round({file}, kStart, 0, 0);
    // The same round again warns again, which shows that a held file is not recorded as handled.
    expect_round({file}, kStart, 0, 0);

    EXPECT_EQ(uploads(), 0u);
    EXPECT_THAT(logs.with("WARN market::account::outbox: the saved file is dated after the clock, "
                          "so it waits until "
                          "the clock passes it error=\"second time provided was later than self\""),
                SizeIs(2));
}

TEST_F(OutboxRounds, FilesThatCannotBeReadAreLeftForALaterRound) {
    auto missing = (tree / "gone/Quillmark.lua").string();
    auto folder = tree.folder("odd/Quillmark.lua").string();
    set_modified(folder, kStart);
    auto good = saved_file("b/Quillmark.lua", "x", kStart);

    // Three paths: one that does not exist, one that is a folder and one good file. The two bad
    // ones each give a different warning, yet neither stops the round, so the good file is still
    // sent.
    expect_round({missing, folder, good}, kStart + 10s, 1, 0);

    EXPECT_THAT(logs.with("WARN market::account::outbox: a saved file's size and time could not be "
                          "read, so it is "
                          "not sent this time"),
                SizeIs(1));
    EXPECT_THAT(logs.with("WARN market::account::outbox: a saved file could not be read to send, "
                          "it is tried again "
                          "next round"),
                SizeIs(1));
}

TEST_F(OutboxRounds, TheServiceCanAskForAPause) {
    auto first = saved_file("a/Quillmark.lua", "x", kStart);
    auto second = saved_file("b/Quillmark.lua", "y", kStart);
    // The first post gets a 429 with no retry time, once; later posts fall back to the server's
    // ordinary answer.
    standin.script("POST", "/v1/uploads", json(429, R"({"kind":"too_many","says":"Slow down."})"),
                   1);

    // The pause starts at the first refusal, so the round ends there with nothing sent; the logged
    // 120 seconds is the default used when the answer names no delay.
    expect_round({first, second}, kStart + 10s, 0, 0);
    EXPECT_EQ(uploads(), 1u);  // the second file is not looked at in this round
    EXPECT_THAT(logs.with("INFO market::account::outbox: Tavik's server asked the companion to "
                          "wait before sending "
                          "seconds=120 says=\"Slow down.\""),
                SizeIs(1));

    // Clearing the recorded requests lets the next check prove that a paused round makes no
    // request.
    standin.reset();
    // One second before the pause ends, nothing is posted and nothing is asked.
    expect_round({first, second}, kStart + 10s + 119s, 0, 0);
    EXPECT_THAT(standin.requests(), IsEmpty());

    // At 10 s + 120 s the pause is over: both files go in one round and wait_until is cleared.
    expect_round({first, second}, kStart + 10s + 120s, 2, 0);
    EXPECT_FALSE(outbox.wait_until.has_value());
}

TEST_F(OutboxRounds, APauseOfNoSecondsEndsAtOnceAndOneTooLongIsAClockFailure) {
    auto file = saved_file("a/Quillmark.lua", "x", kStart);
    // Scripted answers are used in order: first a delay of 10^12 seconds, then one of zero.
    standin.script(
        "POST", "/v1/uploads",
        json(503, R"({"kind":"busy","says":"Later.","retry_after_seconds":1000000000000})"), 1);
    standin.script("POST", "/v1/uploads",
                   json(503, R"({"kind":"busy","says":"Later.","retry_after_seconds":0})"), 1);

    // Adding 10^12 seconds cannot be held by the clock type, so the round fails with the clock
    // error and sets no pause at all.
    auto too_long = round({file}, kStart + 10s);
    ASSERT_FALSE(too_long.ok());
    EXPECT_EQ(too_long.error().text(), "the clock reads too far ahead to wait from");
    EXPECT_FALSE(outbox.wait_until.has_value());

    // The zero-second delay makes a pause that ends at the very moment it starts, so the next
    // round, at the same clock value, is already free to post.
    expect_round({file}, kStart + 10s, 0, 0);
    expect_round({file}, kStart + 10s, 1, 0);
    // Three posts in all: the two that were refused and the one that went through.
    EXPECT_EQ(uploads(), 3u);
}

TEST_F(OutboxRounds, AnUnreachableServicePausesForTheDefaultTime) {
    // A second desk whose server address points at a port with nothing listening, so every request
    // fails to connect.
    auto far = open("token-1", "http://127.0.0.1:" + std::to_string(tavik::test::closed_port()));
    auto file = saved_file("a/Quillmark.lua", "x", kStart);

    auto counts = run(outbox.round(far->account, {file}, kStart + 10s));

    ASSERT_TRUE(counts.ok());
    // A failed connection starts the default 120-second pause instead of failing the round.
    EXPECT_EQ(outbox.wait_until, kStart + 10s + 120s);
    // The file is not recorded as handled, so it goes again once the pause is over.
    EXPECT_TRUE(outbox.ledger.empty());
}

TEST_F(OutboxRounds, ARefusedFileIsSentAgainOnlyOnceItChanges) {
    auto file = saved_file("a/Quillmark.lua", "x", kStart);
    // A 413, once: the server refuses the file itself, not the moment it was sent.
    standin.script("POST", "/v1/uploads", json(413, R"({"kind":"too_large","says":"Too big."})"),
                   1);

    expect_round({file}, kStart + 10s, 0, 0);
    EXPECT_THAT(logs.with("WARN market::account::outbox: Tavik's server refused the saved file, so "
                          "it is sent again "
                          "only once it changes status=413 says=\"Too big.\""),
                SizeIs(1));
    // Ten seconds later the unchanged file is still treated as refused and no new post is made.
    expect_round({file}, kStart + 20s, 0, 0);
    EXPECT_EQ(uploads(), 1u);

    saved_file("a/Quillmark.lua", "xy", kStart);  // the size alone changed
    // The size went from one byte to two while the time stayed at kStart, so the recorded size and
    // time no longer match and the file is posted again; a change of size alone is enough.
    expect_round({file}, kStart + 30s, 1, 0);
    EXPECT_EQ(uploads(), 2u);
}

TEST_F(OutboxRounds, AnAnswerThatCannotBeReadFailsTheRoundAndTheFileIsSentAgain) {
    auto file = saved_file("a/Quillmark.lua", "x", kStart);
    // A 200 answer with no upload name cannot be read as an accepted upload.
    standin.script("POST", "/v1/uploads", json(200, R"({"state":"queued"})"), 1);

    auto failed = round({file}, kStart + 10s);
    ASSERT_FALSE(failed.ok());
    EXPECT_THAT(failed.error().text(),
                HasSubstr("Tavik's server answered in a shape the companion does not know"));
    // The failed round records nothing, so the next round at 20 s posts the same file again.
    EXPECT_TRUE(outbox.ledger.empty());

    expect_round({file}, kStart + 20s, 1, 0);
}

TEST_F(OutboxRounds, AnUploadThatNeverFinishesIsFollowedThirtyTimes) {
    auto file = saved_file("a/Quillmark.lua", "x", kStart);
    expect_round({file}, kStart + 10s, 1, 0);
    // Asks that find no answer count as much as "not finished yet".
    standin.script("GET", "/v1/uploads/*", {.act = tavik::test::StandinAnswer::Act::close}, 10);
    // After the ten closed connections, every later ask gets a parsing answer, since no count
    // limits this one.
    standin.script("GET", "/v1/uploads/*", json(200, R"({"state":"parsing","upload":"up-1"})"));

    // Rounds one second apart, each asking once, so the pending entry's ask count climbs by one
    // per round.
    for (int i = 1; i <= 29; ++i)
        expect_round({file}, kStart + 10s + std::chrono::seconds(i), 0, 0);
    ASSERT_THAT(outbox.pending, SizeIs(1));
    // 29 asks so far, ten unanswered and nineteen answered with parsing, and the limit has not yet
    // been reached.
    EXPECT_EQ(outbox.pending[0].asks, 29u);
    EXPECT_TRUE(logs.with("stops asking").empty());

    // The thirtieth ask still finds the upload unfinished, so the entry is dropped and the warning
    // is logged.
    expect_round({file}, kStart + 40s, 0, 0);
    EXPECT_THAT(outbox.pending, IsEmpty());
    EXPECT_THAT(logs.with("WARN market::account::outbox: Tavik's server has not finished reading a "
                          "sent file, so the "
                          "companion stops asking upload="),
                SizeIs(1));
    expect_round({file}, kStart + 50s, 0, 0);
    // After the drop no round asks again, so the total stays at thirty.
    EXPECT_EQ(asks(), 30u);
}

TEST_F(OutboxRounds, AFailedProgressAskStopsFollowingThatUploadOnly) {
    auto first = saved_file("a/Quillmark.lua", "x", kStart);
    auto second = saved_file("b/Quillmark.lua", "y", kStart);
    // Two posts in one round; the scripted server names them up-1 and up-2 in the order they
    // arrive.
    expect_round({first, second}, kStart + 10s, 2, 0);
    standin.script("GET", "/v1/uploads/up-1",
                   json(409, R"({"kind":"conflict","says":"Sent twice."})"));
    standin.script("GET", "/v1/uploads/up-2", json(200, R"({"state":"queued","upload":"up-2"})"));

    // The 409 for up-1 drops only that entry; up-2 answers queued and is kept for the next round.
    expect_round({first, second}, kStart + 20s, 0, 0);

    EXPECT_THAT(
        logs.with(
            "WARN market::account::outbox: a sent file's progress could not be asked, so the "
            "companion "
            "stops asking error=\"Tavik's server answered what the companion did not expect: Sent "
            "twice.\" upload=up-1"),
        SizeIs(1));
    ASSERT_THAT(outbox.pending, SizeIs(1));
    EXPECT_EQ(outbox.pending[0].upload, "up-2");
}

TEST_F(OutboxRounds, AnEndedSignInStopsTheRoundAndTheFollowing) {
    auto first = saved_file("a/Quillmark.lua", "x", kStart);
    auto second = saved_file("b/Quillmark.lua", "y", kStart);
    auto third = saved_file("c/Quillmark.lua", "z", kStart);
    // The first file is posted and pending before the sign-in ends.
    expect_round({first}, kStart + 10s, 1, 0);
    standin.script("GET", "/v1/uploads/*", json(200, R"({"state":"queued","upload":"up-1"})"));
    // Only the first post of the next round gets the 401.
    standin.script("POST", "/v1/uploads", json(401, R"({"kind":"sign_in","says":"Who are you?"})"),
                   1);

    // The pending upload is asked about and kept as queued, the second file's post meets the 401,
    // and the round stops before the third file.
    expect_round({first, second, third}, kStart + 20s, 0, 0);
    EXPECT_EQ(uploads(), 2u);  // the third file waits for a later round
    // The pending entry survives the round in which the sign-in ended.
    ASSERT_THAT(outbox.pending, SizeIs(1));

    // With the sign-in ended, the next round drops the pending entry without asking about it and
    // posts nothing.
    expect_round({first, second, third}, kStart + 30s, 0, 0);
    EXPECT_THAT(outbox.pending, IsEmpty());
    EXPECT_THAT(logs.with("INFO market::account::outbox: signed out, so the companion stops asking "
                          "about a sent file "
                          "upload=up-1"),
                SizeIs(1));
    EXPECT_EQ(uploads(), 2u);
    // The refused second file was never recorded as sent.
    EXPECT_FALSE(outbox.ledger.contains(second));
}

// The game saves a file again while it is being packed: what was read may be cut or mixed, so
// nothing goes this round, and the next round sends the new version whole.
TEST_F(OutboxRounds, AFileRewrittenWhileItIsPackedIsSentOnlyOnceItHoldsStill) {
    // One case for each way a rewrite can show: a later time at the same size, written before the
    // read, and a new size at the same time, written after it.
    struct Case {
        const char* what;
        std::string relative;
        bool before_read;
        std::string text;  // what the game writes
        SystemTime modified;
    };
    // 64 KiB of one letter, so the first case's new text has the same length but different bytes.
    const std::string old_text(64 * 1024, 'o');
    const Case cases[] = {
        {"the same size, a later time, before the read", "a/Quillmark.lua", true,
         std::string(old_text.size(), 'n'), kStart + 10s},
        {"another size, the same time, after the read", "b/Quillmark.lua", false, "cut", kStart},
    };
    std::vector<std::string> files;
    for (const auto& c : cases) files.push_back(saved_file(c.relative, old_text, kStart));
    // Writes the new text and time for whichever case owns the given path.
    auto game_saves = [&](const std::filesystem::path& path) {
        for (const auto& c : cases) {
            if (path == tree / c.relative) saved_file(c.relative, c.text, c.modified);
        }
    };
    // Replaces the outbox's packer with one that lets the game write either just before or just
    // after the real pack of that file.
    outbox.pack_job = [&](std::filesystem::path path, std::int32_t level) {
        // Only the first case's file is rewritten before the read; every other file is rewritten
        // after it.
        bool before = path == tree / cases[0].relative;
        if (before) game_saves(path);
        auto packed = pack_saved_file(path, level);
        if (!before) game_saves(path);
        return packed;
    };

    // Both files change during the round, so neither is posted or recorded, and each gets its own
    // log line.
    expect_round(files, kStart + 20s, 0, 0);
    EXPECT_EQ(uploads(), 0u);
    EXPECT_TRUE(outbox.ledger.empty());
    for (const auto& file : files) {
        EXPECT_THAT(logs.with("INFO market::account::outbox: a saved file changed while it was "
                              "read to send, it is tried again next round file=" +
                              file),
                    SizeIs(1));
    }

    // With the plain packer back, the next round finds both files still and sends each one whole.
    outbox.pack_job = pack_saved_file;
    // The first case was redated to 10 s, so at 30 s it is twenty seconds old and settled.
    expect_round(files, kStart + 30s, 2, 0);
    std::vector<std::string> sent;
    for (const auto& request : standin.requests()) {
        if (request.method == "POST") sent.push_back(unpack(request.body));
    }
    // The unpacked bodies must equal the new texts exactly, in the order the files were listed.
    EXPECT_THAT(sent, ElementsAre(cases[0].text, cases[1].text));
}

TEST(OutboxClock, APauseThatCannotBeHeldIsRefused) {
    // 120 seconds is added exactly.
    EXPECT_EQ(later_by(kStart, 120), kStart + 120s);
    // 10^12 seconds does not fit in the clock's tick count, so the result is empty rather than
    // wrapped around.
    EXPECT_FALSE(later_by(kStart, 1'000'000'000'000).has_value());
    EXPECT_FALSE(later_by(kStart, std::numeric_limits<std::uint64_t>::max()).has_value());
    // Ten million ticks below the largest tick count; the next check shows that one second is ten
    // million ticks, so adding one second lands exactly on the largest value.
    SystemTime last{FileTicks(std::numeric_limits<std::int64_t>::max() - 10'000'000)};
    EXPECT_EQ(later_by(last, 1), SystemTime{FileTicks(std::numeric_limits<std::int64_t>::max())});
    // Two seconds would go ten million ticks past the largest value, so this is refused.
    EXPECT_FALSE(later_by(last, 2).has_value());
}

}  // namespace
