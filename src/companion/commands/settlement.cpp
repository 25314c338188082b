/*
 * Turns a Settlement into the envelope text the page's bridge reads, choosing the wrapper by which
 * alternative the variant holds.
 */
#include "companion/commands/settlement.hpp"

#include "base/overloaded.hpp"
#include "json/write.hpp"

#include <string_view>

namespace companion {

std::string envelope(const Settlement& settlement) {
    return std::visit(tavik::Overloaded{
                          [](const Answer& answer) {
                              // Laid out once in a buffer of its size: the answer may be large.
                              constexpr std::string_view open = "{\"ok\":";
                              std::string text;
                              // Reserves exactly the opening, the answer and one closing brace,
                              // e.g. an answer of [1,2] needs 6 + 5 + 1 = 12 characters for
                              // {"ok":[1,2]}; the answer text is inserted verbatim, not encoded
                              // again.
                              text.reserve(open.size() + answer.json.size() + 1);
                              text.append(open).append(answer.json).push_back('}');
                              return text;
                          },
                          [](const market::CommandError& error) { return "{\"err\":" + tavik::json::write(error) + "}"; },
                          [](const Rejection& rejection) {
                              // The rejection text goes through json::write as a value, unlike the
                              // answer's ready JSON.
                              return "{\"reject\":" + tavik::json::write(rejection.text) + "}";
                          },
                      },
                      settlement);
}

}  // namespace companion
