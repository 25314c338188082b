#pragma once

#include "json/declare.hpp"
#include "market/screens/game_files.hpp"

#include <cstdint>
#include <string>
#include <variant>

// The refresh loop's records: the service's news of the house, the plan, and the loop's own
// memory of the last news. The service's records are only read; what they hold serves only to tell
// one news from another.
namespace companion {

struct TablesHeldBuild {
    std::string build;

    bool operator==(const TablesHeldBuild&) const = default;
};
TAVIK_RECORD(TablesHeldBuild, build)

struct TablesHeldNothing {
    bool operator==(const TablesHeldNothing&) const = default;
};
TAVIK_RECORD(TablesHeldNothing)

// Which price tables the service holds.
struct TablesHeld : std::variant<TablesHeldBuild, TablesHeldNothing> {
    using variant::variant;
    bool operator==(const TablesHeld&) const = default;
};
TAVIK_UNION(TablesHeld, kind, build, nothing)

struct FreshnessScanned {
    std::int64_t newest_at = 0;
    std::int64_t counted = 0;
    TablesHeld tables;

    bool operator==(const FreshnessScanned&) const = default;
};
TAVIK_RECORD(FreshnessScanned, newest_at, counted, tables)

struct FreshnessNoScans {
    bool operator==(const FreshnessNoScans&) const = default;
};
TAVIK_RECORD(FreshnessNoScans)

// The news of the house: the answer of "/v1/views/fresh".
struct Freshness : std::variant<FreshnessScanned, FreshnessNoScans> {
    using variant::variant;
    bool operator==(const Freshness&) const = default;
};
TAVIK_UNION(Freshness, kind, scanned, no_scans)

struct PlanReplyFiles {
    market::screens::GameFiles files;
};
TAVIK_RECORD(PlanReplyFiles, files)

struct PlanReplyNothingSent {};
TAVIK_RECORD(PlanReplyNothingSent)

struct PlanReplyNoScans {};
TAVIK_RECORD(PlanReplyNoScans)

// The answer of "/v1/views/plan": the files for the game, or why there are none.
struct PlanReply : std::variant<PlanReplyFiles, PlanReplyNothingSent, PlanReplyNoScans> {
    using variant::variant;
};
TAVIK_UNION(PlanReply, kind, files, nothing_sent, no_scans)

// The last news the loop saw: none since start, or one `Freshness`. Never JSON.
struct NewsNothing {
    bool operator==(const NewsNothing&) const = default;
};
struct NewsFresh {
    Freshness freshness;

    bool operator==(const NewsFresh&) const = default;
};
using News = std::variant<NewsNothing, NewsFresh>;

// The news as the log shows it: Fresh(Scanned { newest_at: 42, counted: 3, tables: Nothing }).
std::string log_form(const News& news);

}  // namespace companion
