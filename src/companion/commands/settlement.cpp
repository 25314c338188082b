#include "companion/commands/settlement.hpp"

#include "base/overloaded.hpp"
#include "json/write.hpp"

namespace companion {

std::string envelope(const Settlement& settlement) {
    return std::visit(tavik::Overloaded{
                          [](const Answer& answer) { return "{\"ok\":" + answer.json + "}"; },
                          [](const market::CommandError& error) { return "{\"err\":" + tavik::json::write(error) + "}"; },
                          [](const Rejection& rejection) {
                              return "{\"reject\":" + tavik::json::write(rejection.text) + "}";
                          },
                      },
                      settlement);
}

}  // namespace companion
