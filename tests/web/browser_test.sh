#!/usr/bin/env bash
# The web version's end-to-end test: builds the page (the libraries once, into the cache of
# scripts/web-deps), installs the test's browser driver (npm, pinned by package-lock.json),
# and runs e2e.js in headless Chromium against the desktop's GB2312 table.
# Arguments: the desktop's table program, the source folder, a work folder.
set -euo pipefail
table_tool="$1"
root="$2"
work="$3"
mkdir -p "$work"

"$root/scripts/web" --out "$work/page" >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log"
  echo "web.browser: building the page failed (all of it in $work/build.log)"
  echo "0 passed, 1 failed"
  exit 1
}
grep -E "^web-deps:" "$work/build.log" || true

"$root/scripts/web" driver >"$work/npm.log" 2>&1 || {
  cat "$work/npm.log"
  echo "0 passed, 1 failed"
  exit 1
}

"$table_tool" >"$work/gb2312.json"
exec node "$root/tests/web/e2e.js" "$work/page" "$work/gb2312.json" \
  "${TIDECATCH_WEB_SHOTS:-$work/shots}"
