#!/usr/bin/env bash
# Under a file-size limit smaller than the plan, the real program fails the plan's write, says so,
# leaves no temporary in the game's folder and ends with status 0 after SIGTERM.
exec bash "$(dirname "$0")/desktop.sh" file_size 30
