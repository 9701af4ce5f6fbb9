#!/usr/bin/env bash
# Leaving the game in a real window under Xvfb, with real keys and clicks (xdotool):
# Escape opens the quit dialog over the running sea and Escape closes it again, play goes on;
# Escape and a click on "quit" end the program at once with exit code 0, the exit score
# reported and the coins saved. Closing the window the desktop's way saves and ends at once
# too, without the dialog.
# Arguments: the game binary and the source folder. With KEEP_SHOTS=DIR the screenshots
# (F12) are copied there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1" CLOSE_WINDOW="$2/tests/e2e/lib/close_window.py"
window_setup quit_window python3

# Window points in a 960 x 540 window (design y = 540 - window y): the sea (480, 240), the
# quit button (385, 334), the close button (838, 108) of the login reward that a first run
# opens over the sea (it keeps the keys while open, so it is closed first).
in_xvfb '
  windowed "$BIN" --seconds 60 --seed 7 --data-dir "$WORK/quit" --dump "$WORK/quit.json" \
    >"$WORK/quit.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
  sleep 5
  click 838 108; sleep 0.5
  click 480 240; sleep 0.5
  xdotool key Escape; sleep 1.2
  xdotool key F12; sleep 1.2            # the dialog over the sea
  click 480 240; sleep 0.5              # the modal dialog keeps this from the sea
  xdotool key Escape; sleep 1.2
  xdotool key F12; sleep 1.2            # closed again
  for x in 300 420 540 660; do click "$x" 240; sleep 0.4; done
  xdotool key Escape; sleep 1
  click 385 334
  rc=0; wait $pid || rc=$?
  echo "$rc" >"$WORK/quit.rc"

  windowed "$BIN" --seconds 60 --seed 8 --data-dir "$WORK/close" --dump "$WORK/close.json" \
    >"$WORK/close.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  sleep 5
  xdotool mousemove --window "$win" 838 108 click 1; sleep 0.5
  for x in 300 480 660; do xdotool mousemove --window "$win" "$x" 240 click 1; sleep 0.4; done
  python3 "$CLOSE_WINDOW" "$win"
  rc=0; wait $pid || rc=$?
  echo "$rc" >"$WORK/close.rc"
' || { echo "quit_window: the windowed runs failed"; tail -20 "$work/quit.txt" "$work/close.txt"; exit 1; }

keep_shots "$work/quit" quit_window

python3 - "$work" <<'PY'
import json, os, sqlite3, sys
work = sys.argv[1]

def saved(run):
    db = sqlite3.connect(os.path.join(work, run, "tidecatch.sqlite"))
    return dict(db.execute("select key, value from settings").fetchall())

def usage(run):
    db = sqlite3.connect(os.path.join(work, run, "analytics.sqlite"))
    moments = [k for (k,) in db.execute("select kind from moments order by id")]
    scores = db.execute("select a.value from events e join event_attributes a on a.event_id = e.id "
                        "where e.name = 'exitScore' and a.name = 'leftScore'").fetchall()
    return moments, [v for (v,) in scores]

failed = []
def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failed.append(what)

# Quit from the dialog.
log = open(os.path.join(work, "quit.txt"), encoding="utf-8", errors="replace").read()
steps = [line.split(" ", 1)[1] for line in log.splitlines()
         if line.startswith("GameQuitLayer::receivBackKey ")]
check(steps == ["shown", "closed", "shown"], f"Escape showed, closed and showed the dialog: {steps}")
check(open(os.path.join(work, "quit.rc")).read().strip() == "0", "quit ended the program with exit code 0")
d = json.load(open(os.path.join(work, "quit.json")))
check(d["time"] < 40, f"it ended when quit was clicked, at {d['time']:.1f} s, not at the end of the run")
check([n for n in d["dialogs"] if n != "FirstRunGuide"] == ["GameQuitLayer"], f"the quit dialog was open at the end: {d['dialogs']}")
play = d["play"]
# One click before the dialog, four after it; the one while it was open fired nothing.
check(4 <= play["shots"] <= 5, f"play went on after the dialog closed: {play}")
check(d["coins"] == 1000 - play["coins_spent"] + play["coins_won"], f"the coins add up: {d['coins']}, {play}")
check(str(saved("quit").get("m_score")) == str(d["coins"]), f"the coins were saved: {saved('quit').get('m_score')}")
moments, scores = usage("quit")
bucket = "0~300" if d["coins"] <= 300 else "301~1000" if d["coins"] <= 1000 else "1001~3000"
check(scores == [bucket], f"one exit score, {bucket}: {scores}")
check(moments.count("end") == 1 and moments[-1] == "end", f"the end of use was reported once: {moments}")

# Closed by the desktop.
check(open(os.path.join(work, "close.rc")).read().strip() == "0", "closing the window ended with exit code 0")
c = json.load(open(os.path.join(work, "close.json")))
check(c["time"] < 40, f"it ended at once, at {c['time']:.1f} s")
check([n for n in c["dialogs"] if n != "FirstRunGuide"] == [], f"no dialog was shown: {c['dialogs']}")
check(str(saved("close").get("m_score")) == str(c["coins"]), f"the coins were saved: {saved('close').get('m_score')}")
check(c["play"]["shots"] >= 1, f"the clicks fired: {c['play']}")
moments, scores = usage("close")
check(scores == [] and moments[-1] == "end", f"no exit score, the end reported: {moments} {scores}")
sys.exit(1 if failed else 0)
PY
echo "1 passed, 0 failed"
