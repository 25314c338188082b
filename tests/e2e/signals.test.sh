#!/usr/bin/env bash
# The real program ends with status 0 on SIGTERM or SIGINT at any moment: early in the start,
# while a paused keyring holds its set-up, and a second time during the close.
exec bash "$(dirname "$0")/desktop.sh" signals 240
