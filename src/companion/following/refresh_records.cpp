/*
 * Renders the refresh loop's news as one line of log text, descending through News, Freshness and
 * TablesHeld by visiting each variant with an overloaded set of lambdas. Only the News overload
 * leaves this file; the two inner ones serve it.
 */
#include "companion/following/refresh_records.hpp"

#include "base/overloaded.hpp"
#include "base/shown_text.hpp"

#include <fmt/format.h>

namespace companion {
namespace {

std::string log_form(const TablesHeld& tables) {
    return std::visit(tavik::Overloaded{
                          [](const TablesHeldBuild& held) {
                              // The build passes through tavik::quoted before it is placed in the
                              // text.
                              return "Build { build: " + tavik::quoted(held.build) + " }";
                          },
                          [](const TablesHeldNothing&) { return std::string("Nothing"); },
                      },
                      tables);
}

std::string log_form(const Freshness& freshness) {
    return std::visit(tavik::Overloaded{
                          [](const FreshnessScanned& scanned) {
                              // Doubled braces are fmt's escape for literal braces; e.g. newest_at
                              // 42, counted 3 and no tables give Scanned { newest_at: 42, counted:
                              // 3, tables: Nothing }.
                              return fmt::format(
                                  "Scanned {{ newest_at: {}, counted: {}, tables: {} }}",
                                  scanned.newest_at, scanned.counted, log_form(scanned.tables));
                          },
                          [](const FreshnessNoScans&) { return std::string("NoScans"); },
                      },
                      freshness);
}

}  // namespace

// NewsNothing prints as Nothing, and a fresh news wraps its Freshness form in Fresh(...).
std::string log_form(const News& news) {
    return std::visit(
        tavik::Overloaded{
            [](const NewsNothing&) { return std::string("Nothing"); },
            [](const NewsFresh& fresh) { return "Fresh(" + log_form(fresh.freshness) + ")"; },
        },
        news);
}

}  // namespace companion
