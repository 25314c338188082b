/*
 * Builds the shell's rejection texts; a missing key becomes an invalid-argument text whose reason
 * names the command and the key again.
 */
#include "companion/commands/arguments.hpp"

namespace companion {

std::string missing_key(std::string_view command, std::string_view key) {
    return invalid_argument(command, key,
                            "command " + std::string(command) + " missing required key " + std::string(key));
}

std::string invalid_argument(std::string_view command, std::string_view key, std::string_view reason) {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(reason);
}

}  // namespace companion
