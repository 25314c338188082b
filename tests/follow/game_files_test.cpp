/*
 * Tests the writing of the addon's data files into every game installation found under given
 * roots, driving DataFolders through open, try_lock and write as the program does. Each test
 * builds a throwaway tree with TempTree and plants Tavik.toc so that an installation is
 * recognised. It then checks which data folders are written, what each file holds, which path the
 * first failure names, and that no .tmp file is left. The helpers write_now, write_plan and
 * write_writ_route wrap one whole write. Later tests add threads, killed child processes, a file
 * size limit, foreign locks and a close that lands mid-write.
 */
#include "market/account/game_files.hpp"

#include "temp_tree.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using follow_test::read_file;
using market::account::DataFiles;
using market::account::DataFolders;
using market::account::kPlanPlaceholder;
using market::account::kWritsPlaceholder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A game installation with the addon under `root`; gives its data folder.
fs::path install_addon(const follow_test::TempTree& tree, const std::string& installation) {
    // Only Tavik.toc is made here, and the data folder is not created, so a write must make that
    // folder itself.
    tree.file(installation + "/Interface/AddOns/Tavik/Tavik.toc", "## Title: Tavik\n");
    return tree / (installation + "/Interface/AddOns/Tavik_Data");
}

// Order and duplicates are kept, which the discovery-order test relies on.
std::vector<std::string> roots(std::initializer_list<fs::path> paths) {
    std::vector<std::string> texts;
    for (const auto& path : paths) texts.push_back(path.string());
    return texts;
}

using Written = tavik::Result<std::vector<fs::path>, market::account::GameWriteError>;

// A whole write as the program makes it, but waiting on this thread for another writer.
Written write_now(const std::vector<std::string>& game_roots, const DataFiles& files,
                  tavik::Closing& closing, DataFolders::LockCall lock = ::flock) {
    // Opening and locking are separate steps, so a refusal because the folder is busy can be
    // retried without opening again.
    auto folders = DataFolders::open(game_roots, closing);
    // An empty optional means every folder is locked. Only a busy refusal is retried; any other
    // refusal, such as ENOLCK, ends the write as a failure.
    while (auto refused = folders.try_lock(lock)) {
        if (!refused->busy()) return tavik::fail(std::move(*refused));
        // Yields instead of blocking, so this writer waits only as long as another holder keeps
        // its lock.
        std::this_thread::yield();
    }
    // Runs with every data folder locked, which the many-writers test needs so that no two sets
    // mix.
    return folders.write(files, closing);
}

// A Closing that has not begun stands for a program that is not closing, so this write is not cut
// short.
Written write_plan(const std::vector<std::string>& game_roots, std::string data, std::string toc) {
    tavik::Closing open;
    return write_now(game_roots, market::account::plan_files(std::move(data), std::move(toc)), open);
}

Written write_writ_route(const std::vector<std::string>& game_roots, std::string writs,
                         std::string toc) {
    tavik::Closing open;
    return write_now(game_roots,
                     market::account::writ_route_files(std::move(writs), std::move(toc)), open);
}

// The names in a folder, sorted.
std::vector<std::string> listing(const fs::path& folder) {
    // directory_iterator gives no fixed order, so the names are sorted before two listings are
    // compared.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

bool has_temporary(const fs::path& folder) {
    std::error_code ec;
    // With the error_code overload, a root that cannot be opened reads as holding no temporary
    // instead of throwing.
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        // Any entry ending in .tmp at any depth counts, so leftovers in every installation of the
        // tree are caught.
        if (entry.path().extension() == ".tmp") return true;
    }
    return false;
}

// Every temporary file in a folder, with its size, so that a failure shows what was left.
std::vector<std::string> temporaries(const fs::path& folder) {
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Only regular files are reported, since a folder named .tmp is not something a write
        // leaves.
        if (entry.path().extension() != ".tmp" || !entry.is_regular_file()) continue;
        // The size shows whether a leftover was cut short or complete.
        left.push_back(entry.path().filename().string() + " (" +
                       std::to_string(entry.file_size()) + " bytes)");
    }
    std::ranges::sort(left);
    return left;
}

TEST(GameFiles, PlaceholdersMatchTheAddonsExpectations) {
    // Pins the placeholder lengths and final newline, so an edit to either placeholder text must
    // change these expectations too.
    EXPECT_EQ(kPlanPlaceholder.size(), 55u);
    EXPECT_EQ(kWritsPlaceholder.size(), 61u);
    EXPECT_EQ(kPlanPlaceholder.back(), '\n');
    EXPECT_EQ(kWritsPlaceholder.back(), '\n');
}

// The roots mix a missing path and a plain file, which must be skipped without failing the write,
// with a game folder whose children are checked.
TEST(GameFiles, FindsOnlyInstallationsWithTheAddonsOwnTableOfContents) {
    follow_test::TempTree tree;
    auto with_addon = install_addon(tree, "game/_retail_");
    // A folder of that name does not count; only a file named Tavik.toc marks an installation.
    tree.folder("game/_classic_/Interface/AddOns/Tavik/Tavik.toc");  // a folder of that name
    tree.folder("game/_ptr_/Interface/AddOns/Other");                // no addon folder
    tree.file("game/notes.txt");
    auto linked_target = install_addon(tree, "elsewhere/_beta_");
    // The linked installation counts: its reported path keeps the link's spelling, while the file
    // lands in the target.
    fs::create_directory_symlink(tree / "elsewhere/_beta_", tree / "game/_beta_");
    auto file_root = tree.file("not-a-folder");

    auto written = write_plan(roots({tree / "missing", file_root, tree / "game"}), "plan", "toc");

    ASSERT_TRUE(written.ok()) << written.error().text();
    auto linked = tree / "game/_beta_/Interface/AddOns/Tavik_Data";
    // Unordered, because the order of installations inside one root is not what this test checks.
    EXPECT_THAT(*written, UnorderedElementsAre(with_addon, linked));
    EXPECT_EQ(read_file(linked_target / "Data.lua"), "plan");
    EXPECT_FALSE(fs::exists(tree / "game/_classic_/Interface/AddOns/Tavik_Data"));
    EXPECT_FALSE(fs::exists(tree / "game/_ptr_/Interface/AddOns/Tavik_Data"));
}

// An AddOns folder without the addon is no installation: the write succeeds with an empty list and
// makes no data folder.
TEST(GameFiles, NoInstallationWritesNothing) {
    follow_test::TempTree tree;
    tree.folder("game/_retail_/Interface/AddOns");

    auto written = write_plan(roots({tree / "game"}), "plan", "toc");

    ASSERT_TRUE(written.ok());
    EXPECT_THAT(*written, IsEmpty());
    EXPECT_FALSE(fs::exists(tree / "game/_retail_/Interface/AddOns/Tavik_Data"));
}

TEST(GameFiles, FreshDataFolderGetsTheFileThePlaceholderAndTheTableOfContents) {
    struct Case {
        const char* what;
        bool writs;
        const char* written;
        const char* other;
        std::string_view placeholder;
    };
    // A plan write places Data.lua and fills the absent Writs.lua with its placeholder; a writ
    // route write does the reverse. The CRLF and the non-ASCII letter show that the bytes pass
    // through untouched.
    for (const auto& c : {Case{"plan", false, "Data.lua", "Writs.lua", kWritsPlaceholder},
                          Case{"writ route", true, "Writs.lua", "Data.lua", kPlanPlaceholder}}) {
        SCOPED_TRACE(c.what);
        follow_test::TempTree tree;
        auto data = install_addon(tree, "game/_retail_");
        auto game = roots({tree / "game"});

        auto written = c.writs ? write_writ_route(game, "text\r\nÄ", "## Interface: 1\n")
                               : write_plan(game, "text\r\nÄ", "## Interface: 1\n");

        ASSERT_TRUE(written.ok()) << written.error().text();
        EXPECT_THAT(*written, ElementsAre(data));
        EXPECT_EQ(read_file(data / c.written), "text\r\nÄ");
        EXPECT_EQ(read_file(data / c.other), c.placeholder);
        EXPECT_EQ(read_file(data / "Tavik_Data.toc"), "## Interface: 1\n");
        EXPECT_FALSE(has_temporary(tree.root()));
    }
}

// Writs.lua exists but is empty. It still counts as present, so no placeholder replaces it, while
// Data.lua and the table of contents are overwritten.
TEST(GameFiles, AnExistingOtherFileIsKeptAndTheRestReplaced) {
    follow_test::TempTree tree;
    auto data = install_addon(tree, "game/_retail_");
    tree.file("game/_retail_/Interface/AddOns/Tavik_Data/Writs.lua", "");
    tree.file("game/_retail_/Interface/AddOns/Tavik_Data/Data.lua", "old plan");
    tree.file("game/_retail_/Interface/AddOns/Tavik_Data/Tavik_Data.toc", "old toc");

    ASSERT_TRUE(write_plan(roots({tree / "game"}), "new plan", "new toc").ok());

    EXPECT_EQ(read_file(data / "Writs.lua"), "");
    EXPECT_EQ(read_file(data / "Data.lua"), "new plan");
    EXPECT_EQ(read_file(data / "Tavik_Data.toc"), "new toc");
    EXPECT_FALSE(has_temporary(tree.root()));
}

// Temporaries for every file, as a writer killed or abandoned by the close leaves them, beside a
// plan and a route already there, so that no placeholder is written.
TEST(GameFiles, EveryWriteRemovesEveryTemporaryLeftInTheFoldersItHolds) {
    for (bool writs : {false, true}) {
        SCOPED_TRACE(writs ? "writ route" : "plan");
        follow_test::TempTree tree;
        for (const char* installation : {"one/_retail_", "two/_retail_"}) {
            // lexically_relative turns the data folder back into a tree-relative path, the form
            // tree.file takes.
            auto data = install_addon(tree, installation).lexically_relative(tree.root());
            // Both real files exist, so the write makes no placeholder, and every .tmp here is one
            // that earlier writers left.
            for (const char* name : {"Data.lua", "Writs.lua", "Data.lua.tmp", "Writs.lua.tmp",
                                     "Tavik_Data.toc.tmp"}) {
                tree.file((data / name).string(), "left");
            }
        }
        auto game = roots({tree / "one", tree / "two"});

        auto written =
            writs ? write_writ_route(game, "route", "toc") : write_plan(game, "plan", "toc");

        ASSERT_TRUE(written.ok()) << written.error().text();
        EXPECT_FALSE(has_temporary(tree.root()));
    }
}

// Roots are written in the order given, and a root listed twice is written twice. For the roots
// two, one, two the result is therefore second, first, second.
TEST(GameFiles, WritesInDiscoveryOrderAndOnceForEveryTimeAFolderIsReached) {
    follow_test::TempTree tree;
    auto first = install_addon(tree, "one/_retail_");
    auto second = install_addon(tree, "two/_retail_");

    auto written = write_plan(roots({tree / "two", tree / "one", tree / "two"}), "plan", "toc");

    ASSERT_TRUE(written.ok());
    EXPECT_THAT(*written, ElementsAre(second, first, second));
}

// A file system that keeps no locks, as some network and user-space ones do.
int no_locks(int, int) {
    // Used as the LockCall, it makes try_lock refuse with a lock error that is not busy, so
    // write_now gives up instead of retrying.
    errno = ENOLCK;
    return -1;
}

// Each failure is made by putting something that is no file, or no folder, where the other must
// go, or by a lock the file system refuses.
TEST(GameFiles, TheFirstFailureNamesWhatCouldNotBeWritten) {
    struct Case {
        const char* what;
        std::function<void(const follow_test::TempTree&)> spoil;
        const char* failed;  // relative to the data folder; empty for the folder itself
        const char* reason;
        // Defaults to the real flock; only the last case swaps in no_locks.
        DataFolders::LockCall lock = ::flock;
    };
    const std::string data = "game/_retail_/Interface/AddOns/Tavik_Data";
    const Case cases[] = {
        {"data folder is a file", [&](auto& t) { t.file(data, "x"); }, "", "Not a directory"},
        {"temporary file is a folder", [&](auto& t) { t.folder(data + "/Data.lua.tmp"); },
         "Data.lua.tmp", "Is a directory"},
        {"another file's temporary is a folder",
         [&](auto& t) { t.folder(data + "/Writs.lua.tmp"); }, "Writs.lua.tmp", "Is a directory"},
        {"target is a folder", [&](auto& t) { t.file(data + "/Data.lua/inside"); }, "Data.lua",
         "Is a directory"},
        {"other file is a folder", [&](auto& t) { t.file(data + "/Writs.lua/inside"); },
         "Writs.lua", "Is a directory"},
        {"table of contents is a folder", [&](auto& t) { t.file(data + "/Tavik_Data.toc/x"); },
         "Tavik_Data.toc", "Is a directory"},
        {"file system without locks", [](auto&) {}, "", "No locks available", no_locks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        follow_test::TempTree tree;
        auto folder = install_addon(tree, "game/_retail_");
        // The spoiling runs after the addon is installed, so the installation is still found.
        c.spoil(tree);

        tavik::Closing open;
        auto written = write_now(roots({tree / "game"}),
                                 market::account::plan_files("plan", "toc"), open, c.lock);

        ASSERT_FALSE(written.ok());
        // None of these refusals is busy, which is why write_now returned them instead of
        // spinning.
        EXPECT_FALSE(written.error().busy());
        // An empty `failed` means the error names the data folder itself.
        auto path = std::string_view(c.failed).empty() ? folder : folder / c.failed;
        EXPECT_EQ(written.error().path, path.string());
        // The message is the path, a fixed phrase, then the system's text for the error number,
        // for example EISDIR as "Is a directory".
        EXPECT_EQ(written.error().text(),
                  path.string() + " could not be written for the game: " + c.reason);
    }
}

// A folder of the target's name makes its rename fail once the set's temporaries are all made:
// the files renamed before it stay new, it and those after it stay as they were (absent here), and
// no temporary is left.
TEST(GameFiles, ARenameFailingPartWayKeepsWhatIsInPlaceAndLeavesNoTemporary) {
    // The order in which the write puts the files in place. Writs.lua is in the set because it is
    // absent, so a plan write gives it the placeholder.
    const char* const set[] = {"Data.lua", "Writs.lua", "Tavik_Data.toc"};
    const std::string placed_texts[] = {"plan", std::string(kWritsPlaceholder), "toc"};
    // With failing = 1, Data.lua is already new, Writs.lua stays a folder and Tavik_Data.toc stays
    // absent.
    for (std::size_t failing = 0; failing < std::size(set); ++failing) {
        SCOPED_TRACE(set[failing]);
        follow_test::TempTree tree;
        auto data = install_addon(tree, "game/_retail_");
        // A folder with a file inside cannot be replaced by a rename, so only the rename to that
        // name fails.
        tree.folder("game/_retail_/Interface/AddOns/Tavik_Data/" + std::string(set[failing]) +
                    "/inside");

        auto written = write_plan(roots({tree / "game"}), "plan", "toc");

        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().path, (data / set[failing]).string());
        for (std::size_t i = 0; i < failing; ++i)
            EXPECT_EQ(read_file(data / set[i]), placed_texts[i]) << set[i];
        for (std::size_t i = failing + 1; i < std::size(set); ++i)
            EXPECT_FALSE(fs::exists(data / set[i])) << set[i];
        // Checks only the data folder, where the set's temporaries are made.
        EXPECT_THAT(temporaries(data), IsEmpty());
    }
}

// A limit on the size of the files this process writes, which stops a write part-way as a full
// disk does (the write fails with "File too large").
class FileSizeLimit {
public:
    // SIGXFSZ is ignored, so going past the limit fails the write with EFBIG instead of killing
    // the process. The old handler is kept so it can be put back.
    explicit FileSizeLimit(rlim_t bytes) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
        // Only the soft limit is lowered; the hard limit stays, so the destructor is allowed to
        // raise it again.
        const rlimit limit{bytes, before_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Undoes the constructor's steps in reverse order.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, ignored_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits found at construction, put back on destruction.
    rlimit before_{};
    void (*ignored_)(int);
};

// A write that cannot finish one of the set's temporaries takes back every temporary it made, the
// one cut short included, and leaves the old set whole.
TEST(GameFiles, AWriteThatFailsOnATemporaryLeavesNoneOfIt) {
    // The soft file size limit in bytes: 16 MiB.
    constexpr std::size_t kLimit = 16 * 1024 * 1024;
    struct Case {
        const char* what;
        std::size_t plan;
        std::size_t toc;
        const char* failed;
    };
    // Writs.lua already holds the placeholder after the first write, so only two temporaries are
    // made. In the first case the plan is one byte over and Data.lua.tmp fails. In the second the
    // plan is exactly at the limit and fits, and the toc is one byte over, so the Data.lua.tmp
    // already made must be taken back too.
    for (const auto& c : {Case{"the first temporary", kLimit + 1, 3, "Data.lua.tmp"},
                          Case{"the second temporary", kLimit, kLimit + 1, "Tavik_Data.toc.tmp"}}) {
        SCOPED_TRACE(c.what);
        follow_test::TempTree tree;
        auto data = install_addon(tree, "game/_retail_");
        auto game = roots({tree / "game"});
        ASSERT_TRUE(write_plan(game, "old plan", "old toc").ok());
        const std::string plan(c.plan, 'p');
        const std::string toc(c.toc, 't');

        // The limit ends with this lambda, so a failing ASSERT below cannot leave the process
        // limited.
        auto written = [&] {
            FileSizeLimit full(kLimit);
            return write_plan(game, plan, toc);
        }();

        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().text(), (data / c.failed).string() +
                                              " could not be written for the game: File too large");
        EXPECT_THAT(temporaries(data), IsEmpty());
        EXPECT_EQ(read_file(data / "Data.lua"), "old plan");
        EXPECT_EQ(read_file(data / "Tavik_Data.toc"), "old toc");
    }
}

TEST(GameFiles, AFailureInTheSecondInstallationKeepsTheFirst) {
    follow_test::TempTree tree;
    auto first = install_addon(tree, "one/_retail_");
    auto second = install_addon(tree, "two/_retail_");
    // A plain file sits where the second data folder goes. The first installation, written before
    // it, keeps its new files: no write is undone across installations.
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data", "x");

    auto written = write_plan(roots({tree / "one", tree / "two"}), "plan", "toc");

    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().path, second.string());
    EXPECT_EQ(read_file(first / "Data.lua"), "plan");
    EXPECT_EQ(read_file(first / "Tavik_Data.toc"), "toc");
}

// Texts large enough that a write takes several system calls, each made of one repeated letter so
// that a mixed or cut file shows at once.
std::string whole_text(char letter) {
    // The length is 262144 plus the letter's code, so texts of different letters also differ in
    // length. For example, 'a' gives 262241 bytes.
    return std::string(256 * 1024 + letter, letter);
}

bool is_whole(const std::string& text) {
    // A torn or mixed file fails on its length or on its content.
    return !text.empty() && text == whole_text(text.front());
}

TEST(GameFiles, ManyWritersAtOnceAlwaysLeaveOneWholeText) {
    follow_test::TempTree tree;
    auto data = install_addon(tree, "game/_retail_");
    auto game = roots({tree / "game"});
    std::atomic<bool> writing = true;
    std::atomic<int> failures = 0;
    std::atomic<int> torn = 0;

    std::thread reader([&] {
        while (writing) {
            auto text = read_file(data / "Data.lua");
            // An empty read and the placeholder are both allowed: a writ route write that comes
            // before any plan write gives Data.lua the placeholder.
            if (!text.empty() && text != kPlanPlaceholder && !is_whole(text)) ++torn;
        }
    });
    std::vector<std::thread> writers;
    for (char letter = 'a'; letter < 'a' + 8; ++letter) {
        writers.emplace_back([&, letter] {
            for (int i = 0; i < 15; ++i) {
                auto text = whole_text(letter);
                // Every third round writes the route, so plan and route writes contend for the
                // same folder lock.
                bool writs = i % 3 == 0;
                auto written =
                    writs ? write_writ_route(game, text, text) : write_plan(game, text, text);
                if (!written.ok()) ++failures;
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // The reader stops only after every writer has joined, so it watches the whole run.
    writing = false;
    reader.join();

    // Busy refusals are retried by write_now, so any failure here is a real error.
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(is_whole(read_file(data / "Data.lua")));
    EXPECT_TRUE(is_whole(read_file(data / "Tavik_Data.toc")));
    EXPECT_FALSE(has_temporary(tree.root()));
}

// Someone else (the player, another program) puts the route in place while the plan is written:
// the placeholder must not land over it.
TEST(GameFiles, APlaceholderNeverReplacesAFileThatAppearedMeanwhile) {
    follow_test::TempTree tree;
    auto data = install_addon(tree, "game/_retail_");
    auto game = roots({tree / "game"});
    ASSERT_TRUE(write_plan(game, "plan", "toc").ok());

    for (int round = 0; round < 20; ++round) {
        // With no route there, the plan write decides to write the placeholder.
        fs::remove(data / "Writs.lua");
        // Made outside the data folder, so it can be moved in with a single rename.
        auto theirs = tree.file("theirs", "their route");
        std::atomic<bool> done = false;
        // Strikes while the placeholder is being written, after the writer saw no route there.
        std::thread other([&] {
            while (!done && !fs::exists(data / "Writs.lua.tmp")) std::this_thread::yield();
            // If the write ends first, `done` stops the wait and the rename lands afterwards.
            // Either way, the check below requires their route to survive.
            fs::rename(theirs, data / "Writs.lua");
        });
        ASSERT_TRUE(write_plan(game, "plan", "toc").ok());
        done = true;
        other.join();
        ASSERT_EQ(read_file(data / "Writs.lua"), "their route") << "round " << round;
    }
    EXPECT_FALSE(has_temporary(tree.root()));
}

TEST(GameFiles, AWriterKilledMidWayNeverLeavesAPartialFile) {
    follow_test::TempTree tree;
    auto data = install_addon(tree, "game/_retail_");
    auto game = roots({tree / "game"});

    for (int round = 0; round < 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes forever, cycling a to z; only SIGKILL ends it, so no destructor or
            // cleanup runs in it.
            for (char letter = 'a';; letter = letter == 'z' ? 'a' : letter + 1) {
                auto text = whole_text(letter);
                (void)write_plan(game, text, text);
            }
        }
        ::usleep(1000 + 2000 * static_cast<useconds_t>(round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        for (const char* name : {"Data.lua", "Tavik_Data.toc"}) {
            // A file may be absent if the kill came before the first write put it in place.
            if (!fs::exists(data / name)) continue;
            EXPECT_TRUE(is_whole(read_file(data / name))) << name << " after round " << round;
        }
        if (fs::exists(data / "Writs.lua")) {
            // This test writes no route, so Writs.lua can only hold the placeholder.
            EXPECT_EQ(read_file(data / "Writs.lua"), kWritsPlaceholder);
        }
    }
}

}  // namespace

namespace {

// Another writer's shared hold on a data folder, as another copy of the program could take it.
class FolderHold {
public:
    // A blocking shared flock on the folder's descriptor makes the writer's try_lock see the
    // folder as busy until this object closes the descriptor.
    explicit FolderHold(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << folder;
        EXPECT_EQ(::flock(fd_, LOCK_SH), 0) << folder;
    }
    ~FolderHold() { ::close(fd_); }
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

private:
    int fd_;
};

bool locked_by_a_writer(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A non-blocking shared lock fails when someone holds the folder exclusively, which the test
    // reads as the writer's lock.
    bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

TEST(GameFiles, TheDataFoldersAreLockedAllOrNone) {
    follow_test::TempTree tree;
    auto first = install_addon(tree, "one/_retail_");
    auto second = install_addon(tree, "two/_retail_");
    // install_addon does not make the data folders, and they must exist to be opened and locked.
    fs::create_directories(first);
    fs::create_directories(second);
    tavik::Closing open;
    // The first folder is listed twice, yet it is locked only as one folder.
    auto folders = DataFolders::open(roots({tree / "one", tree / "two", tree / "one"}), open);
    {
        FolderHold other(second);
        auto refused = folders.try_lock();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->path, second.string());
        EXPECT_TRUE(refused->busy());
        // The first folder is not kept while the second is waited for.
        EXPECT_FALSE(locked_by_a_writer(first));
    }
    // Once the other hold is released, every folder locks.
    EXPECT_FALSE(folders.try_lock());
    EXPECT_TRUE(locked_by_a_writer(first));
    EXPECT_TRUE(locked_by_a_writer(second));

    auto written = folders.write(market::account::plan_files("plan", "toc"), open);
    ASSERT_TRUE(written.ok()) << written.error().text();
    // The write reports one entry per root visit, the repeated first folder included.
    EXPECT_THAT(*written, ElementsAre(first, second, first));
}

TEST(GameFiles, NothingIsMadeBesideTheDataFolderNorThroughALinkFoundThere) {
    follow_test::TempTree tree;
    auto data = install_addon(tree, "game/_retail_");
    auto victim = tree.file("victim", "theirs");
    fs::create_directories(data);
    // A link planted at the temporary's name must not be written through: the victim stays
    // "theirs".
    fs::create_symlink(victim, data / "Data.lua.tmp");

    ASSERT_TRUE(write_plan(roots({tree / "game"}), "plan", "toc").ok());

    EXPECT_EQ(read_file(victim), "theirs");
    EXPECT_EQ(read_file(data / "Data.lua"), "plan");
    EXPECT_FALSE(fs::is_symlink(data / "Data.lua"));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(data.parent_path()))
        beside.push_back(entry.path().filename().string());
    // Only the addon folder and its data folder may sit in AddOns afterwards.
    EXPECT_THAT(beside, UnorderedElementsAre("Tavik", "Tavik_Data"));
    EXPECT_FALSE(has_temporary(tree.root()));
}

TEST(GameFiles, OnceTheCloseHasBegunNothingIsMadeOrBegun) {
    struct Case {
        const char* what;
        bool folder_there;
        bool opened_before;  // the folders were opened before the close, the write comes after
        const char* failed;  // relative to the data folder; empty for the folder itself
    };
    for (const auto& c : {Case{"a fresh installation", false, false, ""},
                          Case{"an installation written before", true, false, ""},
                          Case{"folders opened before the close", true, true, "Data.lua"}}) {
        SCOPED_TRACE(c.what);
        follow_test::TempTree tree;
        auto data = install_addon(tree, "game/_retail_");
        auto game = roots({tree / "game"});
        if (c.folder_there) {
            ASSERT_TRUE(write_plan(game, "old plan", "old toc").ok());
        }
        auto before = fs::exists(data) ? listing(data) : std::vector<std::string>{};
        tavik::Closing closing;
        if (!c.opened_before) {
            // Begins the close before the folders are opened; the other case begins it just before
            // the write.
            ASSERT_TRUE(closing.begin(0ms, 0ms));
        }
        auto folders = DataFolders::open(game, closing);
        // Locking still succeeds after the close, so the refusal checked below comes from write.
        EXPECT_FALSE(folders.try_lock());
        if (c.opened_before) {
            ASSERT_TRUE(closing.begin(0ms, 0ms));
        }

        auto written = folders.write(market::account::plan_files("plan", "toc"), closing);

        ASSERT_FALSE(written.ok());
        // When the close came before opening, the data folder itself is named; when it came after,
        // the first file of the set, Data.lua, is named.
        auto path = std::string_view(c.failed).empty() ? data : data / c.failed;
        EXPECT_EQ(written.error().text(),
                  path.string() +
                      " could not be written for the game: the companion closed before the write");
        // For a fresh installation, the write after the close does not even create the data
        // folder.
        EXPECT_EQ(fs::exists(data), c.folder_there);
        if (c.folder_there) {
            // An unchanged listing shows that no temporary was made.
            EXPECT_EQ(listing(data), before);
            EXPECT_EQ(read_file(data / "Data.lua"), "old plan");
        }
    }
}

// Large enough that writing and syncing the set takes a while, so that the close lands during it.
std::string long_text(char letter) {
    // 16 MiB of one letter, the same size as the limit used above.
    return std::string(16 * 1024 * 1024, letter);
}

// Waits for `path` to appear while `writing`, for a time only a hang reaches.
bool appears(const fs::path& path, const std::atomic<bool>& writing) {
    // The deadline is only for a hung writer; a normal write ends well before it.
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (!fs::exists(path)) {
        // Once the writer has ended, one last look decides instead of waiting out the deadline.
        if (!writing || std::chrono::steady_clock::now() > give_up) return fs::exists(path);
        std::this_thread::yield();
    }
    return true;
}

// The names made and removed in a folder from now on, in order.
class FolderWatch {
public:
    // The descriptor is non-blocking, so reading stops once the queued events are drained.
    explicit FolderWatch(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_DELETE), 0);
    }
    ~FolderWatch() { ::close(fd_); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // The names made once the first one was removed, which is the undo's work when the close
    // abandons a set.
    std::vector<std::string> made_after_a_removal() {
        std::vector<std::string> made;
        bool removed = false;
        // Aligned so that each event header can be read in place from the buffer.
        alignas(inotify_event) char buffer[64 * 1024];
        // read returns -1 on an empty non-blocking queue, which ends the loop.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_DELETE) removed = true;
                // Only names created after the first deletion count, since creations before it
                // belong to the write itself.
                if ((event->mask & IN_CREATE) && removed) made.emplace_back(event->name);
                // Each record is a fixed header followed by a name of event->len bytes.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return made;
    }

private:
    int fd_;
};

// The close lands while the route's set is being made: within its patience the whole new set is
// put in place; past it the old set stays whole, nothing more is made once the set was abandoned,
// and no temporary is left.
TEST(GameFiles, ACloseDuringAWriteLeavesTheWholeNewSetOrTheWholeOldOne) {
    struct Case {
        const char* what;
        std::chrono::milliseconds patience;
        bool finished;
    };
    for (const auto& c : {Case{"within the close's patience", 60s, true},
                          Case{"past the close's patience", 0ms, false}}) {
        SCOPED_TRACE(c.what);
        follow_test::TempTree tree;
        auto data = install_addon(tree, "game/_retail_");
        auto game = roots({tree / "game"});
        // The old route and table of contents are in place first, so an abandoned write has
        // something whole to leave.
        ASSERT_TRUE(write_writ_route(game, "old route", "old toc").ok());
        tavik::Closing closing;
        auto folders = DataFolders::open(game, closing);
        // The lock is taken on this thread, and the writer thread then writes under it.
        ASSERT_FALSE(folders.try_lock());
        const auto route = long_text('r');
        const auto toc = long_text('t');
        std::optional<Written> written;
        std::atomic<bool> writing = true;
        std::thread writer([&] {
            written = folders.write(market::account::writ_route_files(route, toc), closing);
            writing = false;
        });
        // Waits until the route's temporary exists, meaning the write is under way. If it never
        // appears, the close is begun so the writer can end, and the test fails with what the
        // write returned.
        if (!appears(data / "Writs.lua.tmp", writing)) {
            (void)closing.begin(0ms, 0ms);
            writer.join();
            FAIL() << "the writer made no Writs.lua.tmp: "
                   << (written && !written->ok() ? written->error().text() : "it hung or wrote");
        }
        // Watching starts only now, so the events seen are those after the write began.
        FolderWatch watch(data);

        // begin reports whether the write in flight finished within the patience: with 60 s it
        // completes, with 0 ms it is abandoned.
        EXPECT_EQ(closing.begin(c.patience, 60s), c.finished);
        writer.join();

        ASSERT_TRUE(written);
        EXPECT_EQ(written->ok(), c.finished);
        EXPECT_EQ(read_file(data / "Writs.lua") == route, c.finished);
        EXPECT_EQ(read_file(data / "Tavik_Data.toc") == toc, c.finished);
        if (!c.finished) {
            EXPECT_EQ(read_file(data / "Writs.lua"), "old route");
            EXPECT_EQ(read_file(data / "Tavik_Data.toc"), "old toc");
            // Undoing an abandoned set may remove names but must make none.
            EXPECT_THAT(watch.made_after_a_removal(), IsEmpty());
        }
        // Every temporary is gone in both cases, whether the set was finished or abandoned.
        EXPECT_FALSE(has_temporary(tree.root()));
    }
}

}  // namespace
