/*
 * Helpers that let tests compare what the built asset table holds with the files on disk in the
 * fixture folder the table was made from.
 */
#pragma once

#include "platform/asset_table.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform_test {

// The table made at build time from tests/platform/page_fixture.
platform::AssetTable fixture_page_files();

inline std::filesystem::path fixture_folder() {
    return std::filesystem::path(TAVIK_SOURCE_DIR) / "tests/platform/page_fixture";
}

inline std::vector<std::uint8_t> fixture_file(const std::string& path) {
    // Table paths begin with '/', so the first character is dropped before joining the path under
    // the folder, which means path must not be empty. A file that cannot be opened reads as an
    // empty vector.
    std::ifstream in(fixture_folder() / path.substr(1), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace platform_test
