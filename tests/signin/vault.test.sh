#!/usr/bin/env bash
# The vault and a whole sign-in against a real Secret Service: a fresh, unlocked keyring in a
# private D-Bus session, with no display, so that nothing can wait on a password prompt; then the
# vault with a keyring whose daemon dies and comes back, with no bus at all, and with a bus whose
# Secret Service never answers.
set -euo pipefail
bin="${TAVIK_BIN:?}/tests_signin"
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

unset DISPLAY WAYLAND_DISPLAY
# Folders of their own for each bus below, so that no keyring of an earlier one is found.
fresh_home() {
  export XDG_DATA_HOME="$scratch/$1/data" XDG_RUNTIME_DIR="$scratch/$1/run" HOME="$scratch/$1/home"
  mkdir -p "$XDG_DATA_HOME" "$HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Starts a keyring daemon on this home's keyring, returning once it serves the bus; the test program
# changes XDG_DATA_HOME for itself, so a daemon it starts again is told the folder.
keyring_start() {
  echo "echo -n pw | XDG_DATA_HOME=$(printf %q "$XDG_DATA_HOME") $(printf %q "$here/../support/start-keyring.sh")"
}

fresh_home keyring
TAVIK_VAULT_SETTING=keyring TAVIK_KEYRING_START=$(keyring_start) timeout 120 dbus-run-session -- bash -c '
  eval "$TAVIK_KEYRING_START" || exit
  exec "$0" --gtest_filter="VaultOnKeyring.*:KeptSignInOnKeyring.*"' "$bin"

# The same, with a daemon that the tests end and start again on the same keyring.
fresh_home restart
TAVIK_VAULT_SETTING=restart TAVIK_KEYRING_START=$(keyring_start) timeout 120 dbus-run-session -- bash -c '
  eval "$TAVIK_KEYRING_START" || exit
  exec "$0" --gtest_filter="VaultOnRestartedKeyring.*:KeptSignInOnRestartedKeyring.*"' "$bin"

fresh_home without
TAVIK_VAULT_SETTING=no-bus DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
  timeout 60 "$bin" --gtest_filter="VaultWithoutStore.*"

TAVIK_VAULT_SETTING=silent timeout 60 dbus-run-session -- "$bin" --gtest_filter="VaultWithoutStore.*"
