#!/usr/bin/env bash
# The real binary, headless, driven by the input script's keys and controller lines: P and
# the d-pad open the settings over the pause screen and turn the music down, the controller
# fires at its crosshair after the stick has moved it, the back key opens and closes the quit
# dialog over the pause screen, a right-click goes on; the dump says so, and the next run
# starts with the stored volume. A damaged setting in the save falls back to its default
# with one log line. With CONTROLS_SHOTS=DIR set, the screenshots are kept there.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 2.0: the first run's login reward, closed at its close button.
cat >"$work/settings.txt" <<'S'
2.0 click 838 432
2.6 pad-stick 1 1
2.9 pad-stick 0 0
3.0 pad a
3.3 key p
3.4 pad down
3.45 pad down
3.5 pad a
3.6 pad down
3.7 pad left
3.8 pad left
3.9 pad down
S
cat >"$work/play.txt" <<'S'
2.0 click 838 432
2.5 key p
2.7 key back
2.9 key back
3.0 right-click 100 470
3.4 hold 700 400 0.3
4.0 key m
S
run() {  # name script seconds
    "$bin" --headless --seconds "$3" --seed 4 --data-dir "$work/data" --script "$work/$2.txt" \
        --dump "$work/$1.json" --screenshot "$work/$1.png" >"$work/$1.out" 2>&1 ||
        fail "the $1 run failed: $(tail -5 "$work/$1.out")"
}
run 1-settings settings 4.5
run 2-play play 5
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
first = json.load(open(f"{work}/1-settings.json"))
second = json.load(open(f"{work}/2-play.json"))
# the first-run guide stands aside under other dialogs: not what is asked here
for run in (first, second):
    run["dialogs"] = [d for d in run["dialogs"] if d != "FirstRunGuide"]
print("settings run:", first["paused"], first["dialogs"], first["settings"], first["play"])
print("play run:", second["paused"], second["dialogs"], second["settings"]["musicVolume"], second["play"])
assert first["paused"] is True, "P did not pause"
assert first["dialogs"] == ["PausePanel", "SettingsPanel"], first["dialogs"]
assert first["settings"]["musicVolume"] == 90, first["settings"]
assert first["settings"]["autoFire"] is False and first["settings"]["pauseOnFocusLoss"] is True
assert first["play"]["shots"] == 1, "the controller's A did not fire"
assert first["locked_fish"] is None
assert second["settings"]["musicVolume"] == 90, "the volume was not stored"
assert second["paused"] is False and second["dialogs"] == [], second["dialogs"]
assert second["play"]["shots"] == 1, second["play"]  # the hold fired once: auto-fire is off
PY
grep -q "PlayControls: the game is paused" "$work/2-play.out" || fail "P did not pause"

# A damaged volume: the default again, one line in the log, and the save repaired.
python3 - "$work/data/tidecatch.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("update settings set value = 'very loud', type = 'string' where key = 'musicVolume'")
db.commit()
PY
printf '# nothing\n' >"$work/none.txt"
run 3-damaged none 1
lines=$(grep -c 'GameSettings: the stored "musicVolume"' "$work/3-damaged.out" || true)
[ "$lines" -eq 1 ] || fail "$lines log lines for the damaged volume, not 1"
python3 -c "import json,sys; d=json.load(open('$work/3-damaged.json')); assert d['settings']['musicVolume'] == 100, d['settings']"

if [ -n "${CONTROLS_SHOTS:-}" ]; then
    mkdir -p "$CONTROLS_SHOTS"
    cp "$work/1-settings.png" "$CONTROLS_SHOTS/settings.png"
fi
echo "1 passed, 0 failed"
