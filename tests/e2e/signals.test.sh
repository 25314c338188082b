#!/usr/bin/env bash
# The real program ends with status 0 on SIGTERM or SIGINT at any moment: at once early in the
# start and while a paused keyring holds its set-up, through its ordinary close once set up, and
# a second signal during that close changes nothing.
exec bash "$(dirname "$0")/desktop.sh" signals 60
