/*
 * Makes, fills and removes throwaway folder trees for the follow tests, and reads files back
 * whole. Files are written and read in binary mode, so bytes such as CRLF endings reach disk and
 * come back unchanged.
 */
#include "temp_tree.hpp"

#include <stdlib.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace follow_test {

TempTree::TempTree() {
    auto pattern = (std::filesystem::temp_directory_path() / "tavik-follow-XXXXXX").string();
    // mkdtemp replaces the Xs in place, which is why the string's own buffer is passed.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
}

TempTree::~TempTree() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path TempTree::file(std::string_view relative, std::string_view text) const {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // A temporary stream, flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::filesystem::path TempTree::folder(std::string_view relative) const {
    auto path = root_ / relative;
    std::filesystem::create_directories(path);
    return path;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace follow_test
