// Several copies of the program (a second launch, a player who starts it twice) sending writ
// routes into one game tree at once, with a watcher reading the data folder as the game would.

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "market/account/game_files.hpp"
#include "market/desk/desk.hpp"
#include "support/game_tree.hpp"
#include "support/headless_app.hpp"
#include "support/memory_vault.hpp"
#include "support/standin.hpp"

namespace {

namespace fs = std::filesystem;
using tavik::testing::GameTree;
using ::testing::ElementsAre;

constexpr int kCopies = 6;
constexpr int kSends = 5;
constexpr std::string_view kAsk = R"({"keep":{"every":null},"detour":"hundred"})";
constexpr std::string_view kSent =
    R"({"ok":{"kind":"sent","says":"s","load":"Type /reload in game to load it, then /tavik writs shows the writs and the arrow."}})";

// The route of send `n`: large enough that writing it takes several system calls, and telling
// its send apart in every line.
std::string route(int n) {
    std::string line = "-- the route of send " + std::to_string(n) + "\n";
    std::string text;
    while (text.size() < 128 * 1024) text += line;
    return text;
}

std::string toc(int n) {
    return "## Route: " + std::to_string(n) + "\n";
}

// The send a route or a table of contents came from, or -1 when it is no whole one.
int send_of(const std::string& text, bool is_toc) {
    auto digits = text.find_first_of("0123456789");
    if (digits == std::string::npos) return -1;
    int n = std::stoi(text.substr(digits));
    return text == (is_toc ? toc(n) : route(n)) ? n : -1;
}

// The file's text, or nothing when it cannot be opened.
std::optional<std::string> look(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One copy of the program: its own runtime and Desk, signed in, sending `kSends` routes. Gives
// the number of sends that did not answer as a good send should.
int run_copy(const std::string& server, const fs::path& game) {
    int failures = 0;
    tavik::testing::HeadlessApp app;
    market::desk::AppConfig config;
    config.data_dir = "/nonexistent";
    config.client.server = server;
    config.game_roots = {game.string()};
    auto vault = std::make_shared<tavik::testing::MemoryVault>();
    vault->token = "token-1";
    vault->battletag = "Arthas#1234";
    auto desk =
        market::desk::Desk::open(config, app.runtime().executor(), app.runtime().blocking(),
                                   app.runtime().closing(), vault);
    if (!desk) return kSends;
    app.manage(*desk);
    for (int i = 0; i < kSends; ++i) {
        failures +=
            tavik::testing::settlement_line(app.invoke("send_writs", std::string(kAsk))) != kSent;
    }
    return failures;
}

// What the watcher saw go wrong.
struct Sightings {
    int looks = 0;
    int missing = 0;
    int empty = 0;
    int not_whole = 0;
    int mixed_sets = 0;
};

// Reads the route as the game would, without any lock: once it exists it must always be there,
// whole. Then, holding the writers' lock shared, the route and the table of contents must come
// from the same send.
void watch(const fs::path& folder, bool& seen, Sightings& sightings) {
    ++sightings.looks;
    auto writs = look(folder / "Writs.lua");
    seen = seen || writs.has_value();
    if (seen && !writs) ++sightings.missing;
    if (writs && writs->empty()) ++sightings.empty;
    if (writs && !writs->empty() && send_of(*writs, false) < 0) ++sightings.not_whole;

    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_SH) == 0) {
        auto held_writs = look(folder / "Writs.lua");
        auto held_toc = look(folder / "Tavik_Data.toc");
        if (held_writs && held_toc && send_of(*held_writs, false) != send_of(*held_toc, true))
            ++sightings.mixed_sets;
    }
    ::close(fd);
}

TEST(SendWritsFromManyCopies, EverySendSucceedsAndTheGameAlwaysFindsOneWholeRoute) {
    GameTree tree;
    const auto folder = tree.install_addon("game/_retail_");
    tavik::test::Standin standin;
    // Each send is answered with a route of its own, in the order the sends arrive.
    for (int n = 0; n < kCopies * kSends; ++n) {
        standin.script("POST", "/v1/views/writ-trip",
                       {.headers = {{"Content-Type", "application/json"}},
                        .body = R"(["files","s",)" + tavik::json::write(route(n)) + "," +
                                tavik::json::write(toc(n)) + "]"},
                       1);
    }

    // Started before this process has any other thread, so that each copy begins clean.
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
        pid_t copy = ::fork();
        ASSERT_GE(copy, 0);
        if (copy == 0) ::_exit(run_copy(standin.base(), tree / "game"));
        copies.push_back(copy);
    }

    bool seen = false;
    Sightings sightings;
    std::vector<int> failures(copies.size(), -2);  // -2: still running
    while (std::count(failures.begin(), failures.end(), -2) > 0) {
        watch(folder, seen, sightings);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            int status = 0;
            if (failures[i] == -2 && ::waitpid(copies[i], &status, WNOHANG) > 0)
                failures[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }

    EXPECT_THAT(failures, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_GT(sightings.looks, 0);
    EXPECT_EQ(sightings.missing, 0);
    EXPECT_EQ(sightings.empty, 0);
    EXPECT_EQ(sightings.not_whole, 0);
    EXPECT_EQ(sightings.mixed_sets, 0);

    auto last = send_of(tavik::testing::read_file(folder / "Writs.lua"), false);
    EXPECT_GE(last, 0);
    EXPECT_EQ(send_of(tavik::testing::read_file(folder / "Tavik_Data.toc"), true), last);
    EXPECT_EQ(tavik::testing::read_file(folder / "Data.lua"), market::account::kPlanPlaceholder);
    EXPECT_THAT(tree.files(),
                ElementsAre("game/_retail_/Interface/AddOns/Tavik/Tavik.toc",
                            "game/_retail_/Interface/AddOns/Tavik_Data/Data.lua",
                            "game/_retail_/Interface/AddOns/Tavik_Data/Tavik_Data.toc",
                            "game/_retail_/Interface/AddOns/Tavik_Data/Writs.lua"));
}

}  // namespace
