#pragma once

#include "companion/commands/dispatcher.hpp"

#include <span>
#include <string_view>

namespace companion {

// One command of the page that runs as a task: its name and how it is started.
struct CommandEntry {
    std::string_view name;
    void (*start)(const std::shared_ptr<market::desk::Desk>& desk, boost::asio::any_io_executor executor,
                  Invoke invoke);
};

// Every command that runs as a task, in the dispatcher's order.
std::span<const CommandEntry> command_table();

}  // namespace companion
