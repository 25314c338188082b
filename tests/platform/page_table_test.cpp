/*
 * Tests the asset table built from the fixture folder and the lookups over it. read_asset gives a
 * file's bytes only for the exact path, and only when its stored stream decodes completely.
 * find_asset gives the entry whatever its stream holds. script_hashes holds the CSP hash of the
 * script bundle. A last test runs against the page the program itself holds.
 */
#include "page_fixture.hpp"
#include "platform/asset_table.hpp"
#include "platform/page_files.hpp"
#include "sha256.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace platform_test {
namespace {

using platform::AssetEntry;
using platform::AssetTable;
using platform::read_asset;

TEST(PageTable, HoldsEveryFileOfTheFolderUnderItsPath) {
    auto table = fixture_page_files();
    std::size_t files = 0;
    // Walking the folder on disk catches a file present on one side only: each file must read back
    // byte for byte, and the two counts must match.
    for (const auto& item : std::filesystem::recursive_directory_iterator(fixture_folder())) {
        if (!item.is_regular_file()) continue;
        ++files;
        // generic_string uses '/' separators, matching the form of the table's keys.
        auto path = "/" + std::filesystem::relative(item.path(), fixture_folder()).generic_string();
        auto held = read_asset(table, path);
        ASSERT_TRUE(held) << path;
        EXPECT_EQ(*held, fixture_file(path)) << path;
    }
    EXPECT_EQ(table.entries.size(), files);
}

TEST(PageTable, FindsOnlyTheExactPath) {
    auto table = fixture_page_files();
    // Wrong case, a missing or extra slash, a missing leading slash, the root and a folder path
    // all miss, because read_asset does no normalising of its own.
    for (const char* path : {"/Index.html", "/index.htm", "index.html", "/index.html/", "", "/",
                             "/assets/index-fx7tQ2aa.js", "/assets//index-Fx7tQ2aa.js", "/guide"}) {
        EXPECT_FALSE(read_asset(table, path)) << path;
    }
}

TEST(PageTable, AStreamThatDoesNotDecodeWholeIsNotHeld) {
    auto good = *platform::find_asset(fixture_page_files(), "/index.html");
    // One stream loses its last three bytes, one gains a trailing zero byte, and the third is
    // empty; none of them may decode.
    std::vector<std::uint8_t> cut(good.stream.begin(), good.stream.end() - 3);
    std::vector<std::uint8_t> trailing(good.stream.begin(), good.stream.end());
    trailing.push_back(0);
    // A table with one displacement pair, key 1 and one entry. Because find_asset still finds the
    // entry, a refusal from read_asset must come from decoding and not from the lookup.
    const std::pair<std::uint32_t, std::uint32_t> displacement[] = {{0, 0}};
    for (const auto& stream : {cut, trailing, std::vector<std::uint8_t>{}}) {
        const AssetEntry entry[] = {{"/index.html", stream}};
        AssetTable table{
            .key = 1, .displacements = displacement, .entries = entry, .script_hashes = {}};
        EXPECT_TRUE(platform::find_asset(table, "/index.html"));
        EXPECT_FALSE(read_asset(table, "/index.html")) << "stream of " << stream.size() << " bytes";
    }
}

TEST(PageTable, AnEmptyTableHoldsNothing) {
    EXPECT_FALSE(read_asset(AssetTable{}, "/index.html"));
}

TEST(PageTable, ScriptHashIsTheSha256OfTheScriptBundle) {
    auto table = fixture_page_files();
    auto script = read_asset(table, "/assets/index-Fx7tQ2aa.js");
    ASSERT_TRUE(script);
    ASSERT_EQ(table.script_hashes.size(), 1u);
    EXPECT_EQ(table.script_hashes[0], csp_hash(*script));
    // 53 characters: 9 for the quotes and the sha256- prefix, plus 44 Base64 characters for the
    // 32-byte digest.
    EXPECT_EQ(table.script_hashes[0].size(), 53u);
}

// The page this program holds: whatever the page build made, its HTML names only held files and
// its script bundle's hash goes into the policy.
TEST(HeldPage, NamesOnlyHeldFilesAndHashesItsScript) {
    // page_files() is the table made by the program's own page build, not the fixture.
    auto table = platform::page_files();
    auto html = read_asset(table, "/index.html");
    ASSERT_TRUE(html);
    auto text = text_of(*html);
    // Captures absolute paths in double-quoted src or href attributes only; relative or
    // single-quoted references are not checked.
    std::regex named(R"re((?:src|href)="(/[^"]*)")re");
    std::size_t scripts = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
        auto path = (*it)[1].str();
        auto held = read_asset(table, path);
        ASSERT_TRUE(held) << "index.html names " << path;
        if (path.ends_with(".js")) {
            ++scripts;
            EXPECT_NE(
                std::find(table.script_hashes.begin(), table.script_hashes.end(), csp_hash(*held)),
                table.script_hashes.end())
                << path;
        }
    }
    // At least one script must be named, so an index with no script bundle fails instead of
    // passing with nothing checked.
    EXPECT_GE(scripts, 1u);
}

}  // namespace
}  // namespace platform_test
