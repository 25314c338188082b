#!/usr/bin/env bash
# The vault and a whole sign-in against a real Secret Service: a fresh, unlocked keyring in a
# private D-Bus session, with no display, so that nothing can wait on a password prompt; then the
# vault with no bus at all, and with a bus whose Secret Service never answers.
set -euo pipefail
bin="${TAVIK_BIN:?}/tests_signin"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

unset DISPLAY WAYLAND_DISPLAY
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

TAVIK_VAULT_SETTING=keyring timeout 120 dbus-run-session -- bash -c '
  echo -n pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$0" --gtest_filter="VaultOnKeyring.*:KeptSignInOnKeyring.*"' "$bin"

TAVIK_VAULT_SETTING=no-bus DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
  timeout 60 "$bin" --gtest_filter="VaultWithoutStore.*"

TAVIK_VAULT_SETTING=silent timeout 60 dbus-run-session -- "$bin" --gtest_filter="VaultWithoutStore.*"
