#pragma once

#include "companion/commands/dispatcher.hpp"

#include "json/declare.hpp"

namespace companion {

enum class BrokeLevel { warning, error };
TAVIK_WORDS(BrokeLevel, warning, error)

// The page's report of a problem of its own: one log line, answered with null. Runs on the
// main thread; both arguments are read before anything is logged.
void client_broke(Invoke invoke);

}  // namespace companion
