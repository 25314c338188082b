#pragma once

#include "companion/commands/dispatcher.hpp"

#include <boost/describe.hpp>

namespace companion {

BOOST_DEFINE_ENUM_CLASS(BrokeLevel, warning, error)

// The page's report of a problem of its own: one log line, answered with null. Runs on the
// main thread; both arguments are read before anything is logged.
void client_broke(Invoke invoke);

}  // namespace companion
