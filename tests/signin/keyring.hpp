#pragma once

#include <gtest/gtest.h>

#include <string>

// The keyring daemon that vault.test.sh starts on its private bus, stopped and started again on
// the same keyring, as the desktop does when the daemon dies and a new one comes up.
namespace signin_test {

// Ends the daemon that owns the Secret Service's name and waits until the name is gone.
testing::AssertionResult stop_keyring();

// Starts a daemon on the same keyring with the command that vault.test.sh gives in
// TAVIK_KEYRING_START, which returns once the daemon owns the Secret Service's name.
testing::AssertionResult start_keyring();

// The desktop's own tool looking up the kept sign-in: it prints the token alone.
inline constexpr const char* kLookUpKept = "secret-tool lookup service Tavik user companion";

// What a command prints: the desktop's own tools check and fill the store from outside the vault.
std::string tool_output(const std::string& command);

}  // namespace signin_test
