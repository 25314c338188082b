#include "companion/following/refresh_records.hpp"

#include "base/overloaded.hpp"

#include <fmt/format.h>

namespace companion {
namespace {

// A text between double quotes, its quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += fmt::format("\\u{{{:x}}}", byte);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::string log_form(const TablesHeld& tables) {
    return std::visit(tavik::Overloaded{
                          [](const TablesHeldBuild& held) {
                              return "Build { build: " + quoted(held.build) + " }";
                          },
                          [](const TablesHeldNothing&) { return std::string("Nothing"); },
                      },
                      tables);
}

std::string log_form(const Freshness& freshness) {
    return std::visit(tavik::Overloaded{
                          [](const FreshnessScanned& scanned) {
                              return fmt::format(
                                  "Scanned {{ newest_at: {}, counted: {}, tables: {} }}",
                                  scanned.newest_at, scanned.counted, log_form(scanned.tables));
                          },
                          [](const FreshnessNoScans&) { return std::string("NoScans"); },
                      },
                      freshness);
}

}  // namespace

std::string log_form(const News& news) {
    return std::visit(
        tavik::Overloaded{
            [](const NewsNothing&) { return std::string("Nothing"); },
            [](const NewsFresh& fresh) { return "Fresh(" + log_form(fresh.freshness) + ")"; },
        },
        news);
}

}  // namespace companion
