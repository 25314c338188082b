#include "companion/commands/dispatcher.hpp"

#include "companion/commands/client_broke.hpp"
#include "companion/commands/command_table.hpp"

#include <string_view>

namespace companion {

bool dispatch_command(const std::shared_ptr<market::desk::Desk>& desk, boost::asio::any_io_executor executor,
                      Invoke invoke) {
    // Names are matched byte for byte: no trimming, no folding of case, no prefixes.
    if (invoke.name == "client_broke") {
        client_broke(std::move(invoke));
        return true;
    }
    for (const auto& command : command_table()) {
        if (command.name == invoke.name) {
            command.start(desk, std::move(executor), std::move(invoke));
            return true;
        }
    }
    return false;
}

}  // namespace companion
