/*
 * Helpers to end the session bus's Secret Service daemon and start another one, and to capture a
 * desktop tool's output. ask_bus makes one synchronous call to the bus daemon about the service's
 * well-known name. stop_keyring uses it to find the owner's process, sends SIGTERM, and polls
 * until the name has no owner, so start_keyring never races the dying daemon. start_keyring runs
 * the command named by the environment.
 */
#include "signin/keyring.hpp"

#include <gio/gio.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace signin_test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSecretService = "org.freedesktop.secrets";

// One call to the bus daemon itself; its reply, or null with the reason in `why`.
GVariant* ask_bus(const char* method, const GVariantType* reply, std::string& why) {
    // Starts null so that it holds a value only if getting the bus or the call fails.
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    GVariant* answer = nullptr;
    if (bus) {
        // The call uses a 5000 ms timeout, and GDBus checks the reply against the given type.
        answer = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus", method,
                                             g_variant_new("(s)", kSecretService), reply,
                                             G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
        g_object_unref(bus);
    }
    // The message is copied into why before the error is freed.
    if (error) {
        why = error->message;
        g_error_free(error);
    }
    return answer;
}

// Any failure to ask counts as "not owned", so a broken bus also ends the polling loop.
bool owned() {
    std::string why;
    GVariant* answer = ask_bus("NameHasOwner", G_VARIANT_TYPE("(b)"), why);
    if (!answer) return false;
    gboolean has = FALSE;
    g_variant_get(answer, "(b)", &has);
    g_variant_unref(answer);
    return has;
}

// Whether the name is let go within a limit only a hung daemon reaches.
bool wait_until_released() {
    // Up to 400 checks, 50 ms apart, which is 20 s in all.
    for (auto waited = 0ms; waited < 20s; waited += 50ms) {
        if (!owned()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

}  // namespace

testing::AssertionResult stop_keyring() {
    std::string why;
    GVariant* answer = ask_bus("GetConnectionUnixProcessID", G_VARIANT_TYPE("(u)"), why);
    if (!answer) return testing::AssertionFailure() << "no keyring daemon: " << why;
    guint32 pid = 0;
    g_variant_get(answer, "(u)", &pid);
    g_variant_unref(answer);
    // A non-zero return means the process is gone or may not be signalled.
    if (kill(static_cast<pid_t>(pid), SIGTERM) != 0)
        return testing::AssertionFailure() << "the keyring daemon " << pid << " could not be ended";
    // kill returns before the daemon exits, so this waits until the name is free before a new
    // daemon may claim it.
    if (!wait_until_released())
        return testing::AssertionFailure() << "the keyring daemon " << pid << " did not end";
    return testing::AssertionSuccess();
}

testing::AssertionResult start_keyring() {
    const char* start = std::getenv("TAVIK_KEYRING_START");
    if (!start) return testing::AssertionFailure() << "TAVIK_KEYRING_START is not set";
    // A non-zero status covers both a command that could not run and one that exited with a
    // failure.
    if (std::system(start) != 0)
        return testing::AssertionFailure() << "the keyring daemon could not be started: " << start;
    return testing::AssertionSuccess();
}

// Gives an empty string when the pipe cannot be opened. Output is read in 256-byte chunks until
// fread returns 0, and the exit status is ignored.
std::string tool_output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> chunk;
    while (auto n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    pclose(pipe);
    return out;
}

}  // namespace signin_test
