#pragma once

#include "base/result.hpp"
#include "market/command_error.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/widgets/tone.hpp"

#include <boost/asio/awaitable.hpp>
#include "json/declare.hpp"

#include <string>

namespace market::desk {

// The top bar's line: the service's three texts and the tone of its dot.
struct Standing {
    std::string place;
    std::string last;
    std::string held;
    screens::Tone tone = screens::Tone::plain;
};
TAVIK_RECORD(Standing, place, last, held, tone)

// Asks the service for the standing; what the `standing` command and the forwarder both use.
boost::asio::awaitable<tavik::Result<Standing, CommandError>> standing_screen(const Desk& desk);

}  // namespace market::desk
