/*
 * Lists the commands that run as tasks by name, each with its start function. Each start_command
 * instance carries its body and its argument keys. The keys must match the body's parameters in
 * number and in order, which a static_assert checks for the number.
 */
#include "companion/commands/command_table.hpp"

#include "companion/commands/account_commands.hpp"
#include "companion/commands/command_task.hpp"
#include "companion/commands/farm_commands.hpp"
#include "companion/commands/flip_commands.hpp"
#include "companion/commands/item_commands.hpp"
#include "companion/commands/market_commands.hpp"
#include "companion/commands/shuffle_commands.hpp"
#include "companion/commands/turnin_commands.hpp"
#include "companion/commands/writ_commands.hpp"

#include <array>

namespace companion {

std::span<const CommandEntry> command_table() {
    // Built at compile time and static, so the returned span stays valid for the whole program.
    // Keys are read in the order listed, and the first one that is missing or refused ends the
    // reading. A command with no keys skips JSON parsing entirely. The dispatcher takes the first
    // matching name, so an entry with a repeated name would never be reached.
    static constexpr std::array table{
        CommandEntry{"gate", start_command<&gate>},
        CommandEntry{"sign_in", start_command<&sign_in>},
        CommandEntry{"sign_out", start_command<&sign_out>},
        CommandEntry{"standing", start_command<&standing>},
        CommandEntry{"flip_board", start_command<&flip_board, "show", "within", "filters">},
        CommandEntry{"send_to_game", start_command<&send_to_game, "flip", "within">},
        CommandEntry{"take_from_game", start_command<&take_from_game, "flip", "within">},
        CommandEntry{"item_tooltip", start_command<&item_tooltip, "key">},
        CommandEntry{"item_page", start_command<&item_page, "key">},
        CommandEntry{"market_board", start_command<&market_board>},
        CommandEntry{"item_list", start_command<&item_list, "sort", "asked">},
        CommandEntry{"crate_board", start_command<&crate_board, "sort">},
        CommandEntry{"farm_board", start_command<&farm_board, "filter", "keep">},
        CommandEntry{"shuffle_board", start_command<&shuffle_board>},
        CommandEntry{"shuffle_profession",
                     start_command<&shuffle_profession, "profession", "sort">},
        CommandEntry{"shuffle_batch", start_command<&shuffle_batch, "key", "crafts">},
        CommandEntry{"writ_board", start_command<&writ_board, "keep", "detour">},
        CommandEntry{"send_writs", start_command<&send_writs, "keep", "detour">},
        CommandEntry{"turnin_board", start_command<&turnin_board, "sort", "show">},
        CommandEntry{"turnin_sources", start_command<&turnin_sources, "quest">},
    };
    // The span's length is the array's size, deduced from the entries.
    return table;
}

}  // namespace companion
