#pragma once

#include <cstddef>

#include "market/screens/flip_send.hpp"

namespace market::account {

// The page's answer to a send, once its game files were written into `written` data folders:
// an answered reply passes its answer on; a sent one says how to load the plan, or what to do
// when no installation has the addon.
screens::SendAnswer finish_game_write(screens::SendReply reply, std::size_t written);

}  // namespace market::account
