#!/usr/bin/env bash
# The real program against the stand-in: the door, a sign-in through the stub browser, the frame
# with the standing, the sign-in kept in the keyring and a market change reaching the top bar.
exec bash "$(dirname "$0")/desktop.sh" sign_in 60
