#!/bin/sh
# The player's browser in the end-to-end runs: notes the address it was started with, waits while
# the file $TAVIK_E2E_HOLD exists (so the test can look at the waiting door; 30 seconds at most),
# then plays the player who allows the sign-in: fetches the sign-in page, follows its "allow" link
# and keeps the page the companion answers with.
printf '%s\n' "$1" >>"$TAVIK_E2E_BROWSER_LOG"
waited=0
while [ -n "$TAVIK_E2E_HOLD" ] && [ -e "$TAVIK_E2E_HOLD" ] && [ $waited -lt 300 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
link=$(curl --silent --max-time 10 "$1" | sed -n 's/.*id="allow" href="\([^"]*\)".*/\1/p')
exec curl --silent --max-time 20 --output "$TAVIK_E2E_BROWSER_LOG.page" "$link"
