/*
 * Checks the text of a bridge message for a JSON object with a string `cmd` and an `args` value
 * that begins with "{". It returns either the call or a rejection that restates the shape the
 * bridge takes.
 */
#include "platform/bridge_call.hpp"

#include "json/members.hpp"
#include "json/read.hpp"

#include <optional>

namespace platform {

std::string bridge_rejection(std::string_view reason) {
    return "invalid command call: " + std::string(reason) +
           R"( (the bridge takes JSON text {"cmd": <name>, "args": {...}}))";
}

std::variant<BridgeCall, std::string> read_bridge_call(std::string_view text) {
    const auto members = tavik::json::raw_members(text);
    if (!members) return bridge_rejection("the message is not a JSON object");
    std::optional<std::string_view> cmd;
    std::optional<std::string_view> args;
    for (const auto& member : *members) {
        // Members other than `cmd` and `args` are skipped, so a message with extra fields still
        // passes.
        auto* slot = member.name == "cmd" ? &cmd : member.name == "args" ? &args : nullptr;
        if (!slot) continue;
        if (*slot) return bridge_rejection("`" + member.name + "` is given twice");
        *slot = member.value;
    }
    // A missing name reads as an empty text, which is no string either.
    auto name = tavik::json::read_answer<std::string>(cmd.value_or(""));
    if (!name) return bridge_rejection("`cmd` is not text");
    // Only the first character of `args` is checked here; whether the rest is well-formed is left
    // to the command that reads it.
    if (!args || !args->starts_with('{')) return bridge_rejection("`args` is not a JSON object");
    return BridgeCall{std::move(*name), std::string(*args)};
}

}  // namespace platform
