#!/bin/sh
# A stand-in for the player's browser: notes the arguments it was started with and, when asked,
# follows the address to its end as a browser would.
if [ -n "$TAVIK_STUB_BROWSER_LOG" ]; then
  { echo "$#"; for arg in "$@"; do printf '%s\n' "$arg"; done; } >>"$TAVIK_STUB_BROWSER_LOG"
fi
if [ "$TAVIK_STUB_BROWSER_FETCH" = 1 ]; then
  exec curl --silent --location --max-time 20 --output /dev/null "$1"
fi
if [ "$TAVIK_STUB_BROWSER_LINGER" = 1 ]; then
  exec sleep 30
fi
