#!/usr/bin/env bash
# The page's unit checks (Vitest with jsdom): bridge, gate, frame, widgets, item page, chart and every board screen.
set -euo pipefail
ui="$(cd "$(dirname "$0")/../../ui" && pwd)"
cd "$ui"
if [[ ! -d node_modules ]]; then
  echo "ui/node_modules is missing: run dev/setup first" >&2
  exit 1
fi
# Under CTest, as many workers as it counts cores for this test (cmake/Tests.cmake).
exec npx --no-install vitest run ${TAVIK_CORES:+--maxWorkers="$TAVIK_CORES"}
