#!/usr/bin/env bash
# Starts a keyring daemon (gnome-keyring-daemon, as found on PATH) for the session bus this runs on,
# its keyring unlocked with the password read on standard input, and returns only once the daemon
# owns the Secret Service's name on that bus. The daemon's start returns before it does, and a call
# in between either finds no owner or has D-Bus start a second daemon from the system's service
# file, one with no unlocked keyring. The name is watched, never called, so the wait starts
# nothing; it lasts at most 10 s on an idle machine, stretched by the suite's time factors.
#   echo -n <password> | start-keyring.sh
set -euo pipefail
source "$(dirname "$0")/time_factors.sh"
name=org.freedesktop.secrets

if ! gnome-keyring-daemon --unlock --components=secrets >/dev/null; then
  echo "start-keyring.sh: gnome-keyring-daemon could not be started" >&2
  exit 1
fi
patience=$(scaled_seconds 10)
if ! gdbus wait --session --timeout "$patience" "$name"; then
  echo "start-keyring.sh: no keyring daemon owned $name on this bus within $patience s of its start" >&2
  exit 1
fi
