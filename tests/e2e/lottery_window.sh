#!/usr/bin/env bash
# The lottery wheel in a real window under Xvfb, driven with real mouse clicks (xdotool): the
# wheel button opens it, the back key does nothing while it is open, start spins it, and the
# prize is paid and saved. Under --seed 9 every spin draws slot 9, 500 coins.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
window_setup lottery_window python3

# Window points in a 960 x 540 window: the wheel button (690, 50), the wheel's start
# button (480, 297). The run from start to the prize takes about 3.5 s, its pulse 1.8 s. A
# first run opens the login reward over the sea: its close button (838, 108) shuts it first.
in_xvfb '
  windowed "$BIN" --seconds 16 --seed 9 --data-dir "$WORK/data" --dump "$WORK/dump.json" \
    --screenshot "$WORK/open.png" --at 7 >"$WORK/out.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
  sleep 4
  click 838 108; sleep 0.3       # the login reward closes
  click 690 50; sleep 1.2        # the wheel drops in
  xdotool key --window "$win" Escape; sleep 0.3
  click 480 297; sleep 1         # start: the highlight runs
  xdotool key --window "$win" Escape
  wait $pid
' || { echo "lottery_window: the windowed run failed"; tail -20 "$work/out.txt"; exit 1; }

[ -s "$work/open.png" ] || { echo "FAIL no screenshot"; exit 1; }
if grep -q "GameLayer::onKeyReleased" "$work/out.txt"; then
  echo "FAIL the back key reached the play scene while the wheel was open"; exit 1
fi
python3 - "$work/dump.json" "$work/data/tidecatch.sqlite" <<'PY'
import json, sqlite3, sys
d = json.load(open(sys.argv[1]))
print("lottery:", d["lottery"], "coins:", d["coins"], "dialogs:", d["dialogs"])
assert d["lottery"] == {"open": False, "prize": 9}, d["lottery"]
assert [n for n in d["dialogs"] if n != "FirstRunGuide"] == [], d["dialogs"]
# A first run starts with 1000 coins and nothing was shot.
assert d["play"]["shots"] == 0, d["play"]
assert d["coins"] == 1500, d["coins"]
saved = dict(sqlite3.connect(sys.argv[2]).execute("select key, value from settings").fetchall())
assert int(saved["m_score"]) == 1500, saved.get("m_score")
PY
echo "1 passed, 0 failed"
