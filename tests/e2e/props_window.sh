#!/usr/bin/env bash
# The four prop buttons in a real window under Xvfb, pressed with real mouse clicks
# (xdotool): the barrage, the laser and its beam, the energy ball and its burst, the bait.
# Each press spends one of the stored props; the dump and the saved record show it.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
window_setup props_window python3

# Window points of the buttons in a 960 x 540 window: bomb (885, 120), bait (885, 220),
# energy ball (885, 320), laser (885, 420). A first run holds one of each but two baits, and
# opens the login reward over the sea: its close button (838, 108) shuts it first. The
# energy ball's burst may catch the gift fish, whose lottery wheel then takes the clicks: a
# click on its start button (480, 297) spins it (a prize of coins under this seed) and the
# wheel has closed before the bait.
in_xvfb '
  windowed "$BIN" --seconds 38 --seed 5 --data-dir "$WORK/data" --dump "$WORK/dump.json" \
    >"$WORK/out.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
  sleep 4
  click 838 108; sleep 0.3          # the login reward closes
  click 885 120; sleep 8            # the barrage and its popups
  click 885 420; sleep 1.6          # the laser barrel slides up ...
  click 480 200; sleep 5            # ... and the beam fires
  click 885 320; sleep 1.6          # the energy-ball barrel ...
  click 300 250; sleep 4            # ... and its shot bursts
  click 480 297; sleep 2            # the wheel, if the burst caught the gift fish (the
  click 480 297; sleep 6            # ball may fly a while before it bursts)
  click 885 220; sleep 0.5          # the bait ...
  click 400 250                     # ... thrown into the sea
  wait $pid
' || { echo "props_window: the windowed run failed"; tail -20 "$work/out.txt"; exit 1; }

python3 - "$work/dump.json" "$work/data/tidecatch.sqlite" <<'PY'
import json, sqlite3, sys
d = json.load(open(sys.argv[1]))
print("props after the run:", d["props"], "bait in the water:", d["bait"])
assert d["props"] == {"laser": 0, "bomb": 0, "food": 1, "energy": 0}, d["props"]
assert [n for n in d["dialogs"] if n != "FirstRunGuide"] == [], d["dialogs"]
saved = dict(sqlite3.connect(sys.argv[2]).execute("select key, value from settings").fetchall())
stored = {k: saved.get(k) for k in ("Key_Laser", "Key_Bomb", "Key_Food", "Key_Energy")}
print("saved:", stored)
assert {k: int(v) for k, v in stored.items()} == {"Key_Laser": 0, "Key_Bomb": 0, "Key_Food": 1, "Key_Energy": 0}, stored
PY
echo "1 passed, 0 failed"
