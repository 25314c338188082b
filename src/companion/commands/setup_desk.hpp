#pragma once

#include "base/result.hpp"
#include "companion/app_handle.hpp"
#include "companion/startup/config.hpp"
#include "market/desk/desk_error.hpp"

namespace companion {

// The shell's setup hook: opens the Desk, makes it the commands' state and starts the follow loop
// and the market-change forwarder. Runs once, on the main thread, before any command.
tavik::Result<tavik::Done, market::desk::DeskError> setup_desk(market::desk::AppConfig config, AppHandle& app);

}  // namespace companion
