#!/usr/bin/env bash
# The page's browser checks: builds the page into a private folder, serves it on the loopback with the release
# content policy and drives it in Debian's Chromium with a fake bridge. Screenshots land in ui/test-results/.
set -euo pipefail
ui="$(cd "$(dirname "$0")/../../ui" && pwd)"
cd "$ui"
if [[ ! -d node_modules ]]; then
  echo "ui/node_modules is missing: run dev/setup first" >&2
  exit 1
fi
if [[ ! -x /usr/bin/chromium ]]; then
  echo "/usr/bin/chromium is missing: run dev/setup first" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
npm run --silent build -- --outDir "$work/dist" --emptyOutDir --logLevel warn
exec node test/browser/run.mjs "$work/dist"
