/*
 * Checks that list_saved_files walks each game root's version folders, finds every account's saved
 * file under WTF/Account, skips roots that don't exist and paths that don't fit, and returns one
 * list sorted path part by path part, without logging. A second test shows that a symbolic link to
 * an account folder is followed and named by the link's own path, while a broken link is passed
 * over.
 */
#include "companion/following/saved_files.hpp"

#include "support/log_capture.hpp"
#include "temp_tree.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using companion::list_saved_files;
using testing::ElementsAre;
using testing::IsEmpty;

std::string saved(const follow_test::TempTree& tree, const std::string& account) {
    // Writes the saved file for one account path and returns its full path, the form
    // list_saved_files gives back.
    return tree.file(account + "/SavedVariables/Quillmark.lua", "Quillmark_Saved = {}\n").string();
}

TEST(SavedFiles, FindsEveryAccountsFileSortedPartByPart) {
    tavik::testing::LogCapture log;
    follow_test::TempTree tree;
    // Part by part, "_retail_" comes before "_retail_-x"; compared as whole texts it would not.
    auto later = saved(tree, "two/_retail_-x/WTF/Account/ZED");
    auto first = saved(tree, "two/_retail_/WTF/Account/ALPHA");
    auto second = saved(tree, "two/_retail_/WTF/Account/BETA");
    auto other_root = saved(tree, "one/_classic_/WTF/Account/MAIN");
    // Folders without the file, a folder named like the file, a file outside any account, a stray
    // text file and a version folder with no WTF: none of these may be listed.
    tree.folder("two/_retail_/WTF/Account/NOSCANS/SavedVariables");
    tree.folder("two/_retail_/WTF/Account/FOLDER/SavedVariables/Quillmark.lua");
    tree.file("two/_retail_/WTF/Account/SavedVariables/Quillmark.lua");  // not inside an account
    tree.file("two/_retail_/WTF/Account/notes.txt");
    tree.folder("two/_ptr_/Interface");

    auto files = list_saved_files(
        {(tree / "two").string(), (tree / "missing").string(), (tree / "one").string()});

    // The root "one" comes first though it was passed last, so the result is not kept in the order
    // the roots were given; the missing root adds nothing and logs nothing.
    EXPECT_THAT(files, ElementsAre(other_root, first, second, later));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(SavedFiles, AnAccountReachedThroughALinkIsListedUnderTheLink) {
    follow_test::TempTree tree;
    saved(tree, "elsewhere/ACCOUNT");
    tree.folder("game/_retail_/WTF/Account");
    fs::create_directory_symlink(tree / "elsewhere/ACCOUNT",
                                 tree / "game/_retail_/WTF/Account/LINKED");
    // A link to a path that does not exist, which must simply be left out.
    fs::create_symlink(tree / "nowhere", tree / "game/_retail_/WTF/Account/BROKEN");

    EXPECT_THAT(
        list_saved_files({(tree / "game").string()}),
        ElementsAre(
            (tree / "game/_retail_/WTF/Account/LINKED/SavedVariables/Quillmark.lua").string()));
}

}  // namespace
