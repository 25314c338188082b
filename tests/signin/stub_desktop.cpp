/*
 * Builds, once per test program, a private XDG folder tree in one temporary directory in which a
 * desktop entry for the stub browser script is the default handler for http and https links. It
 * then points the XDG variables and the stub's log variable at that tree. A global gtest
 * environment installs it before any test and deletes the tree after the last one.
 */
#include "signin/stub_desktop.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace signin_test {
namespace {

std::filesystem::path scratch() {
    // The lambda runs only once, so every call, TearDown's included, gets the same folder. mkdtemp
    // rewrites the trailing XXXXXX in place, which is why pattern is a mutable string.
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavik-signin-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class StubDesktop : public testing::Environment {
  public:
    void SetUp() override { install_stub_desktop(); }
    void TearDown() override { std::filesystem::remove_all(scratch()); }
};

const auto* const registered = testing::AddGlobalTestEnvironment(new StubDesktop);

}  // namespace

void install_stub_desktop() {
    auto root = scratch();
    write(root / "data/applications/tavik-stub-browser.desktop",
          "[Desktop Entry]\nType=Application\nName=Stub browser\nExec=" TAVIK_SOURCE_DIR
          "/tests/signin/stub-browser.sh %u\n"
          "MimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n");
    const std::string defaults =
        "[Default Applications]\nx-scheme-handler/http=tavik-stub-browser.desktop\n"
        "x-scheme-handler/https=tavik-stub-browser.desktop\n";
    write(root / "config/mimeapps.list", defaults);
    std::filesystem::create_directories(root / "system");
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    // No system folders: the machine's real browsers stay out of reach.
    setenv("XDG_DATA_DIRS", (root / "system").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root / "system").c_str(), 1);
    setenv("TAVIK_STUB_BROWSER_LOG", stub_browser_log().c_str(), 1);
}

std::filesystem::path stub_browser_log() {
    return scratch() / "browser.log";
}

}  // namespace signin_test
