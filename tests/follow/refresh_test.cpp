/*
 * Runs refresh passes for a desk against a scripted server and checks when the desk asks for the
 * plan, what it writes into the game's data add-on folder, and when it announces a market change.
 * In each pass the news answer is compared with the news kept from the pass before, and only a
 * difference leads to a plan ask and a write. The tests show that the first news is written but
 * not announced, and that a failed plan is not asked for again for the same news. They also show
 * that a write held off by another holder of the folder lock lets the next pass treat the same
 * news as new. The last two tests pin how news and plan replies are read and printed.
 */
#include "companion/following/refresh_desk.hpp"

#include "follow_fixture.hpp"

#include "json/read.hpp"
#include "market/account/game_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace companion;
using testing::IsEmpty;
using testing::SizeIs;

// Two news answers that differ only in counted, which is enough to count as a change.
constexpr const char* kNewsA =
    R"({"kind":"scanned","newest_at":42,"counted":3,"tables":{"kind":"nothing"}})";
constexpr const char* kNewsB =
    R"({"kind":"scanned","newest_at":42,"counted":4,"tables":{"kind":"nothing"}})";

// Builds a plan answer whose data file holds the given text as it is; the text is not escaped, so
// callers pass plain words.
std::string plan(const std::string& data) {
    return R"({"kind":"files","files":{"data":")" + data +
           R"(","toc":"## Title: Tavik Data\n","flips":7}})";
}

class RefreshLoop : public follow_test::FollowFixture {
  protected:
    RefreshLoop() {
        // Writing the add-on's .toc file creates the game folders; two parent_path steps climb
        // from the file to AddOns, and the data folder sits there beside the add-on.
        data = tree.file("game/_retail_/Interface/AddOns/Tavik/Tavik.toc")
                   .parent_path()
                   .parent_path() /
               "Tavik_Data";
        // The constructor body runs after every member is initialized, so desk already exists here
        // even though it is declared lower down.
        desk->config.game_roots = {(tree / "game").string()};
    }

    // last_news is a member, so what one pass leaves in it is what the next pass of the same test
    // sees.
    void pass() { run(refresh_pass(*desk, last_news)); }

    // Each helper scripts a single answer, so every pass must script its own.
    void news(const char* body) { standin.script("GET", "/v1/views/fresh", json(200, body), 1); }
    void planned(std::string body) {
        standin.script("GET", "/v1/views/plan", json(200, std::move(body)), 1);
    }

    std::size_t plan_asks() const { return count_requests("GET", "/v1/views/plan"); }
    std::vector<std::string> announced() const {
        return logs.with("INFO market::desk::surface: the market changed");
    }

    // Members are initialized in this order, so the listener subscribes to this desk right after
    // it opens.
    std::shared_ptr<market::desk::Desk> desk = open();
    market::desk::ChangeFeed::Receiver listener = desk->changes.subscribe();
    // Starts as NewsNothing, which the records test shows is unequal even to a no-scans answer.
    News last_news = NewsNothing{};
    std::filesystem::path data;
};

TEST_F(RefreshLoop, TheFirstNewsWritesThePlanButAnnouncesNothing) {
    news(kNewsA);
    planned(plan("first plan"));

    pass();

    // The data text lands in Data.lua unchanged.
    EXPECT_EQ(follow_test::read_file(data / "Data.lua"), "first plan");
    EXPECT_EQ(follow_test::read_file(data / "Writs.lua"), market::account::kWritsPlaceholder);
    EXPECT_THAT(
        logs.with("INFO market::desk::surface: the plan was written for the game flips=7 places=1"),
        SizeIs(1));
    // The first news has nothing to compare with, so the plan is written but no change reaches the
    // listener.
    EXPECT_THAT(announced(), IsEmpty());
    EXPECT_FALSE(listener.try_receive().has_value());
}

TEST_F(RefreshLoop, AChangeIsAnnouncedOnceAndTheSameNewsAsksNothingMore) {
    news(kNewsA);
    planned(plan("first plan"));
    pass();

    news(kNewsA);
    // The same news again: no plan is asked, and the kept news is logged in its log form.
    pass();
    EXPECT_EQ(plan_asks(), 1u);
    EXPECT_THAT(
        logs.with("DEBUG market::desk::surface: Tavik's server has nothing newer for this house "
                  "news=\"Fresh(Scanned { newest_at: 42, counted: 3, tables: Nothing })\""),
        SizeIs(1));

    news(kNewsB);
    planned(plan("second plan"));
    // counted moved from 3 to 4, so the plan is asked for, rewritten, and one change reaches the
    // one listener.
    pass();
    EXPECT_EQ(follow_test::read_file(data / "Data.lua"), "second plan");
    EXPECT_THAT(
        logs.with("INFO market::desk::surface: the market changed listeners=1 change=Newer"),
        SizeIs(1));
    auto heard = listener.try_receive();
    ASSERT_TRUE(heard.has_value());
    EXPECT_TRUE(std::holds_alternative<market::desk::MarketChange>(*heard));
    // Exactly one message is queued for the change.
    EXPECT_FALSE(listener.try_receive().has_value());

    news(kNewsB);
    // Repeating B asks nothing more, leaving two plan asks and one announcement in all.
    pass();
    EXPECT_THAT(announced(), SizeIs(1));
    EXPECT_EQ(plan_asks(), 2u);
}

TEST_F(RefreshLoop, APlanThatCouldNotBeHadIsNotAskedAgainForTheSameNews) {
    news(kNewsA);
    planned(plan("first plan"));
    pass();

    struct Case {
        const char* what;
        std::function<void()> plan_answer;
        const char* logged;
    };
    const Case cases[] = {
        {"busy",
         [&] {
             standin.script("GET", "/v1/views/plan",
                            json(503, R"({"kind":"busy","says":"Later."})"), 1);
         },
         "INFO market::desk::surface: the plan was not asked for this time"},
        {"nothing sent", [&] { planned(R"({"kind":"nothing_sent"})"); },
         "INFO market::desk::surface: no plan was written for the game"},
        {"unreadable", [&] { planned(R"({"kind":"files"})"); },
         "WARN market::desk::surface: the plan could not be asked for error="},
    };
    // Each case raises counted by one, to 11, 12 and 13, so every case brings news unlike the one
    // before.
    std::int64_t counted = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto changed = R"({"kind":"scanned","newest_at":1,"counted":)" + std::to_string(++counted) +
                       R"(,"tables":{"kind":"build","build":"b"}})";
        news(changed.c_str());
        c.plan_answer();
        // The plan fails in this case's way, yet the news is still taken as seen.
        pass();
        EXPECT_THAT(logs.with(c.logged), SizeIs(1));
        news(changed.c_str());
        auto asked = plan_asks();
        // The same news again must bring no plan ask, and Data.lua still holds the first plan.
        pass();
        EXPECT_EQ(plan_asks(), asked);
        EXPECT_EQ(follow_test::read_file(data / "Data.lua"), "first plan");
    }
    // Each of the three changes was announced even though no plan arrived.
    EXPECT_THAT(announced(), SizeIs(3));
}

TEST_F(RefreshLoop, APlanThatCannotBeWrittenIsLoggedAndTheChangeStillAnnounced) {
    news(kNewsA);
    planned(plan("first plan"));
    pass();
    // A folder in place of Data.lua makes the write fail with the system's "Is a directory" error.
    std::filesystem::remove(data / "Data.lua");
    tree.folder("game/_retail_/Interface/AddOns/Tavik_Data/Data.lua/in-the-way");

    news(kNewsB);
    planned(plan("second plan"));
    pass();

    EXPECT_THAT(
        logs.with(
            "WARN market::desk::surface: the plan could not be written for the game error=\"" +
            (data / "Data.lua").string() + " could not be written for the game: Is a directory\""),
        SizeIs(1));
    // The failed write does not hold back the announcement.
    EXPECT_THAT(announced(), SizeIs(1));
}

// Another copy of the program holds the data folder past the writer's patience: the pass ends
// there, and the next one, with the same news, asks for the plan again and announces the change.
TEST_F(RefreshLoop, APlanHeldBackByAnotherWriterIsAskedAgainByTheNextPass) {
    news(kNewsA);
    planned(plan("first plan"));
    pass();
    // Cuts the wait for the data-folder lock to 50 ms so that the pass gives up quickly.
    desk->account.settings.game_files_patience = std::chrono::milliseconds(50);

    // flock locks belong to the open file description, so this separate open conflicts with a lock
    // the desk takes on the same folder even inside one process.
    int other = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    news(kNewsB);
    planned(plan("second plan"));
    // The pass waits out its 50 ms and gives up, leaving Data.lua and the listener untouched.
    pass();
    ::close(other);

    EXPECT_THAT(logs.with("WARN market::desk::surface: the plan could not be written for the game "
                          "error=\"" +
                          data.string() +
                          " could not be written for the game: another copy of the Tavik "
                          "companion is writing the game files; try again in a moment\""),
                SizeIs(1));
    EXPECT_EQ(follow_test::read_file(data / "Data.lua"), "first plan");
    EXPECT_THAT(announced(), IsEmpty());

    news(kNewsB);
    planned(plan("second plan"));
    // With the lock released, the same news B counts as new: the plan is asked for again, written
    // and announced.
    pass();

    EXPECT_EQ(follow_test::read_file(data / "Data.lua"), "second plan");
    EXPECT_THAT(announced(), SizeIs(1));
}

TEST_F(RefreshLoop, ABadNewsAnswerKeepsTheNewsSeenBefore) {
    news(kNewsA);
    planned(plan("first plan"));
    pass();

    // A kind written with a capital letter is refused by the strict reader.
    news(R"({"kind":"Scanned","newest_at":42,"counted":3,"tables":{"kind":"nothing"}})");
    pass();
    news(kNewsA);
    // News A after the failure matches the news kept from the first pass, so nothing is asked for.
    pass();

    EXPECT_THAT(
        logs.with(
            "WARN market::desk::surface: Tavik's server could not be asked for news of the house"),
        SizeIs(1));
    EXPECT_THAT(logs.with("Tavik's server has nothing newer for this house"), SizeIs(1));
    EXPECT_EQ(plan_asks(), 1u);
}

TEST_F(RefreshLoop, AChangeNobodyListensToIsDropped) {
    // Replacing the member drops this desk's only receiver and keeps one that belongs to another
    // desk, so this desk's change has nobody to hear it.
    listener = open()->changes.subscribe();  // a listener of another desk
    news(kNewsA);
    planned(plan("first plan"));
    pass();
    // no_scans differs from the scanned news before it, so a change is found.
    news(R"({"kind":"no_scans"})");
    planned(R"({"kind":"no_scans"})");
    pass();

    EXPECT_THAT(
        logs.with(
            "WARN market::desk::surface: the market changed before any screen was open to hear it "
            "change=Newer"),
        SizeIs(1));
}

TEST_F(RefreshLoop, WithoutASignInNothingIsAsked) {
    // A desk opened without a token has no sign-in.
    desk = open(std::nullopt);
    desk->config.game_roots = {(tree / "game").string()};
    // Clears the requests made while opening, so the check below sees only the passes.
    standin.reset();

    pass();
    pass();

    EXPECT_THAT(standin.requests(), IsEmpty());
    EXPECT_THAT(
        logs.with("DEBUG market::desk::surface: Tavik's server was not asked for news this time"),
        SizeIs(2));
}

TEST_F(RefreshLoop, A401OnTheNewsEndsTheSignInAndAsksNoPlan) {
    // No count is given, so every news ask would get the 401; the check below shows only one is
    // made.
    standin.script("GET", "/v1/views/fresh",
                   json(401, R"({"kind":"sign_in","says":"Who are you?"})"));

    pass();
    pass();

    // The 401 ends the sign-in, so the second pass asks nothing and logs just as if there had
    // never been a sign-in.
    EXPECT_EQ(count_requests("GET", "/v1/views/fresh"), 1u);
    EXPECT_EQ(plan_asks(), 0u);
    EXPECT_THAT(
        logs.with("DEBUG market::desk::surface: Tavik's server was not asked for news this time"),
        SizeIs(2));
}

TEST(RefreshRecords, NewsIsReadStrictlyAndComparedFieldByField) {
    auto read = [](const char* text) {
        auto freshness = tavik::json::read_answer<Freshness>(text);
        EXPECT_TRUE(freshness.ok()) << text << ": " << freshness.error().text();
        // A failed read gives a default record so that the comparison still runs; the EXPECT above
        // has already marked the failure.
        return News{NewsFresh{freshness.ok() ? *freshness : Freshness{}}};
    };
    // For no_scans the extra fields are ignored, so the two compare equal.
    EXPECT_EQ(read(R"({"kind":"no_scans"})"),
              read(R"({"newest_at":5,"kind":"no_scans","counted":1})"));
    // Key order inside objects does not matter, and counted may be negative.
    EXPECT_EQ(
        read(
            R"({"tables":{"build":"x","kind":"build"},"counted":-1,"newest_at":2,"kind":"scanned"})"),
        read(
            R"({"kind":"scanned","newest_at":2,"counted":-1,"tables":{"kind":"build","build":"x"}})"));
    EXPECT_NE(
        read(
            R"({"kind":"scanned","newest_at":2,"counted":1,"tables":{"kind":"build","build":"x"}})"),
        read(
            R"({"kind":"scanned","newest_at":2,"counted":1,"tables":{"kind":"build","build":"y"}})"));
    EXPECT_NE(read(R"({"kind":"no_scans"})"), read(kNewsA));
    EXPECT_NE(News{NewsNothing{}}, read(R"({"kind":"no_scans"})"));

    // Each of these must be refused: tables missing or null, counted written as 3.0 or 1e3,
    // newest_at one past the largest signed 64-bit value, a kind with a capital letter, a repeated
    // key, and text after the object.
    for (
        const char* bad : {
            R"({"kind":"scanned","newest_at":1,"counted":3})",
            R"({"kind":"scanned","newest_at":1,"counted":3,"tables":null})",
            R"({"kind":"scanned","newest_at":1,"counted":3.0,"tables":{"kind":"nothing"}})",
            R"({"kind":"scanned","newest_at":1,"counted":1e3,"tables":{"kind":"nothing"}})",
            R"({"kind":"scanned","newest_at":9223372036854775808,"counted":1,"tables":{"kind":"nothing"}})",
            R"({"kind":"Scanned","newest_at":1,"counted":3,"tables":{"kind":"nothing"}})",
            R"({"kind":"no_scans","kind":"no_scans"})",
            R"({"kind":"no_scans"} x)",
        }) {
        EXPECT_FALSE(tavik::json::read_answer<Freshness>(bad).ok()) << bad;
    }
    for (const char* plan : {R"({"kind":"nothing_sent"})", R"({"kind":"no_scans"})"}) {
        auto read_plan = tavik::json::read_answer<PlanReply>(plan);
        ASSERT_TRUE(read_plan.ok());
        EXPECT_FALSE(std::holds_alternative<PlanReplyFiles>(*read_plan));
    }
    // A files reply without its files object is refused.
    EXPECT_FALSE(tavik::json::read_answer<PlanReply>(R"({"kind":"files"})").ok());
}

TEST(RefreshRecords, TheLogFormNamesVariantsAndFields) {
    EXPECT_EQ(log_form(NewsNothing{}), "Nothing");
    EXPECT_EQ(log_form(NewsFresh{FreshnessNoScans{}}), "Fresh(NoScans)");
    EXPECT_EQ(log_form(NewsFresh{FreshnessScanned{42, 3, TablesHeldNothing{}}}),
              "Fresh(Scanned { newest_at: 42, counted: 3, tables: Nothing })");
    EXPECT_EQ(log_form(NewsFresh{FreshnessScanned{-1, 0, TablesHeldBuild{"a\"b\\c\n\x01"}}}),
              "Fresh(Scanned { newest_at: -1, counted: 0, tables: Build { build: "
              "\"a\\\"b\\\\c\\n\\u{1}\" } })");
}

}  // namespace
