#pragma once

#include <filesystem>
#include <string>

namespace signin_test {

// Makes tests/signin/stub-browser.sh the desktop's only web browser for this test program, in
// fresh XDG folders, so that no real browser is ever started. Must run before GLib first reads
// the XDG folders; the test program's environment does it before any test.
void install_stub_desktop();

// Where the stub browser notes its arguments.
std::filesystem::path stub_browser_log();

}  // namespace signin_test
