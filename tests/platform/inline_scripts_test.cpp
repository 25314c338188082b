/*
 * Checks that platform::inline_script_hashes returns, in document order, the CSP hash of the body
 * of each script element that has no src attribute. The cases show several things: tag and
 * attribute names match regardless of case, src may span a line break and take spaces around '=',
 * an attribute named data-src does not count as src, an empty script is hashed as empty text, and
 * a script that is never closed yields nothing.
 */
#include "platform/inline_scripts.hpp"
#include "sha256.hpp"

#include <gtest/gtest.h>

namespace platform_test {
namespace {

// Turns the text into bytes, because csp_hash only takes a byte vector.
std::string hash_of(std::string_view script) {
    return csp_hash({script.begin(), script.end()});
}

TEST(InlineScripts, HashesEachScriptWithoutASourceAsWritten) {
    const std::string preamble =
        "import { injectIntoGlobalHook } from \"/@react-refresh\";\ninjectIntoGlobalHook(window);";
    struct Case {
        std::string html;
        std::vector<std::string> hashes;
    };
    const std::vector<Case> cases = {
        {"<head><script type=\"module\">" + preamble +
             "</script>\n<script type=\"module\" src=\"/@vite/client\"></script>",
         {hash_of(preamble)}},
        {"<SCRIPT>a()</SCRIPT><script defer\nSRC = '/x.js'></script><script "
         "data-src=\"y\">b()</script>",
         {hash_of("a()"), hash_of("b()")}},
        {"<script></script>", {hash_of("")}},
        {"<p>no script</p><script>cut short", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::inline_script_hashes(c.html), c.hashes) << c.html;
}

}  // namespace
}  // namespace platform_test
