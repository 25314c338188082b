#pragma once

// The companion without a window, signed in and pointed at a stand-in service, with the item
// commands called through the dispatcher as the page calls them.

#include "companion/commands/settlement.hpp"
#include "support/headless_app.hpp"
#include "support/memory_vault.hpp"
#include "support/standin.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace items_test {

inline constexpr std::string_view kToken = "token-for-the-item-tests";

class ServiceDesk {
  public:
    // Signed in unless told otherwise: the vault holds a kept sign-in when the Desk opens.
    explicit ServiceDesk(bool signed_in = true);

    // The settlement of one call with the arguments object {"key": key}.
    companion::Settlement call(std::string_view command, std::string_view key);
    // The same with the arguments object as it stands.
    companion::Settlement call_with(std::string_view command, std::string arguments);

    // Answers the next request for the screen with this status and body.
    void answer(std::string_view path, std::string body, std::uint16_t status = 200);

    tavik::test::Standin& service() { return service_; }
    tavik::testing::MemoryVault& vault() { return *vault_; }

  private:
    tavik::test::Standin service_;
    std::shared_ptr<tavik::testing::MemoryVault> vault_;
    tavik::testing::HeadlessApp app_;
};

// The sample answer of the stand-in, e.g. "item.short", without its closing line break.
std::string sample(std::string_view name);
// A file of tests/items/answers, as it stands.
std::string answer_file(std::string_view name);

// What a settlement shows, for comparisons: the answer's text, "<kind>: <detail>" for a
// CommandError, or "rejected: <text>" for the shell's own rejection.
std::string shown(const companion::Settlement& settlement);

}  // namespace items_test
