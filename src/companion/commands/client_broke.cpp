/*
 * Logs the page's own problem report at the level it names and answers null. When an argument
 * cannot be read, the rejection is the answer and nothing is logged.
 */
#include "companion/commands/client_broke.hpp"

#include "base/log.hpp"
#include "companion/commands/arguments.hpp"

#include <string>
#include <tuple>

namespace companion {

void client_broke(Invoke invoke) {
    auto arguments = read_arguments<std::tuple<BrokeLevel, std::string>>(invoke.name, invoke.args, {"level", "detail"});
    if (!arguments) {
        invoke.answer(std::move(arguments).error());
        return;
    }
    auto& [level, detail] = *arguments;
    // Any other level, that is warning, is logged as a warning.
    if (level == BrokeLevel::error) {
        tavik::log::error("tavik_lib::commands", "the interface broke", {{"detail", detail}});
    } else {
        tavik::log::warn("tavik_lib::commands", "the interface reported a problem", {{"detail", detail}});
    }
    invoke.answer(Answer{"null"});
}

}  // namespace companion
