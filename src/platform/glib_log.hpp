#pragma once

#include <string>
#include <string_view>

namespace platform {

// Sends the records that GLib, GTK and WebKit log through GLib into our logging, under the target
// "glib::<domain>", so that one filter and one output cover them. Once per process; later calls do
// nothing.
void route_glib_logs();

// The target of a GLib log domain: characters a filter directive cannot name become "_".
std::string glib_target(std::string_view domain);

}  // namespace platform
