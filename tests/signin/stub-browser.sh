#!/bin/sh
# A stand-in for the player's browser: notes the arguments it was started with and, when asked,
# plays the player on the sign-in page: fetches it and follows its "allow" or "deny" link.
if [ -n "$TAVIK_STUB_BROWSER_LOG" ]; then
  { echo "$#"; for arg in "$@"; do printf '%s\n' "$arg"; done; } >>"$TAVIK_STUB_BROWSER_LOG"
fi
if [ -n "$TAVIK_STUB_BROWSER_PICK" ]; then
  link=$(curl --silent --max-time 10 "$1" |
    sed -n "s/.*id=\"$TAVIK_STUB_BROWSER_PICK\" href=\"\([^\"]*\)\".*/\1/p")
  exec curl --silent --max-time 20 --output /dev/null "$link"
fi
if [ "$TAVIK_STUB_BROWSER_LINGER" = 1 ]; then
  exec sleep 30 </dev/null >/dev/null 2>&1
fi
