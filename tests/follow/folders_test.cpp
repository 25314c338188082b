/*
 * Checks list_folder and list_subfolders. A missing path, a plain file and an empty folder each
 * give an empty list without logging. list_folder returns every entry, hidden ones included, while
 * list_subfolders keeps only folders. Links are followed to decide whether an entry is a folder,
 * yet each is returned under its own path inside the listed folder, and a broken link shows up
 * only in list_folder.
 */
#include "market/folders.hpp"

#include "support/log_capture.hpp"
#include "temp_tree.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using market::folders::list_folder;
using market::folders::list_subfolders;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(FolderListing, MissingFolderOrFileGivesNothingAndLogsNothing) {
    tavik::testing::LogCapture log;
    follow_test::TempTree tree;
    auto file = tree.file("saved.lua", "x");
    auto empty = tree.folder("empty");

    // A missing path, a file and an empty folder must all behave alike.
    for (const auto& path : {tree / "missing", file, empty}) {
        EXPECT_THAT(list_folder(path), IsEmpty()) << path;
        EXPECT_THAT(list_subfolders(path), IsEmpty()) << path;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(FolderListing, ListsEveryEntryAndKeepsOnlyFoldersForSubfolders) {
    tavik::testing::LogCapture log;
    follow_test::TempTree tree;
    auto game = tree.folder("game");
    tree.file("game/a.txt");
    tree.file("game/.hidden");
    tree.folder("game/_retail_");

    EXPECT_THAT(list_folder(game),
                UnorderedElementsAre(game / "a.txt", game / ".hidden", game / "_retail_"));
    EXPECT_THAT(list_subfolders(game), UnorderedElementsAre(game / "_retail_"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(FolderListing, FollowsLinksButKeepsTheLinksOwnPath) {
    follow_test::TempTree tree;
    auto game = tree.folder("game");
    auto elsewhere = tree.folder("elsewhere/_classic_");
    auto file = tree.file("elsewhere/notes.txt");
    fs::create_directory_symlink(elsewhere, game / "linked");
    fs::create_symlink(file, game / "to-file");
    // The target does not exist, so this link stays broken.
    fs::create_symlink(tree / "gone", game / "broken");

    EXPECT_THAT(list_folder(game),
                UnorderedElementsAre(game / "linked", game / "to-file", game / "broken"));
    EXPECT_THAT(list_subfolders(game), UnorderedElementsAre(game / "linked"));

    // The folder itself may be a link too.
    fs::create_directory_symlink(game, tree / "game-link");
    // Results are joined onto the path as given, not onto the resolved target.
    EXPECT_THAT(list_subfolders(tree / "game-link"),
                UnorderedElementsAre(tree / "game-link" / "linked"));
}

}  // namespace
