#!/usr/bin/env bash
# The real program against the stand-in: a close with sends for the game waiting on another
# writer, closes of the window and SIGTERMs during a large send, and a close asked for by SIGTERM,
# each end the program through its ordinary close, soon, with status 0, and leave the game tree
# whole.
exec bash "$(dirname "$0")/desktop.sh" close 70
