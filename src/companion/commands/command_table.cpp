#include "companion/commands/command_table.hpp"

#include "companion/commands/account_commands.hpp"
#include "companion/commands/command_task.hpp"

#include <array>

namespace companion {

std::span<const CommandEntry> command_table() {
    static constexpr std::array table{
        CommandEntry{"gate", start_command<&gate>},
        CommandEntry{"standing", start_command<&standing>},
    };
    return table;
}

}  // namespace companion
