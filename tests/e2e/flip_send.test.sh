#!/usr/bin/env bash
# The real program against the stand-in: signed in, the Flip screen shows the sample board and a
# send writes the plan into a test game tree and shows the send strip.
exec bash "$(dirname "$0")/desktop.sh" flip_send 30
