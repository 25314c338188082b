#pragma once

// The companion without a window, signed in and pointed at a stand-in service, with the item
// commands called through the dispatcher as the page calls them.

#include "companion/commands/settlement.hpp"
#include "support/headless_app.hpp"
#include "support/memory_vault.hpp"
#include "support/sample_files.hpp"
#include "support/standin.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace items_test {

using tavik::testing::sample;

class ServiceDesk {
  public:
    // The vault holds a kept sign-in when the Desk opens.
    ServiceDesk();

    // The settlement of one call with the arguments object {"key": key}.
    companion::Settlement call(std::string_view command, std::string_view key);

    // Answers the next request for the screen with this body.
    void answer(std::string_view path, std::string body);

  private:
    tavik::test::Standin service_;
    std::shared_ptr<tavik::testing::MemoryVault> vault_;
    tavik::testing::HeadlessApp app_;
};

// A file of tests/items/answers, as it stands.
std::string answer_file(std::string_view name);

// What a settlement shows, for comparisons: the answer's text, "<kind>: <detail>" for a
// CommandError, or "rejected: <text>" for the shell's own rejection.
std::string shown(const companion::Settlement& settlement);

}  // namespace items_test
