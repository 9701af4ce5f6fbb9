#!/usr/bin/env bash
# The game in a real window under Xvfb, played with real mouse clicks (xdotool): shots are
# charged, fish are caught, and the saved coins and the dump agree with what was shot and
# caught.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
window_setup play_window python3

# Inside the X server: start the game, wait for its window and the loading scene, close the
# login reward that a first run opens (its close button is at (838, 108) of the window),
# then click across the sea for about 25 s. A gift fish caught meanwhile opens the lottery
# wheel, which takes the clicks until it is spun: two last clicks on its start button
# (480, 297) spin it (or fire, when there is none), and the run goes on until its prize is
# paid.
in_xvfb '
  windowed "$BIN" --seconds 44 --seed 11 --data-dir "$WORK/data" --dump "$WORK/dump.json" \
    --screenshot "$WORK/play.png" --at 30 >"$WORK/out.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  sleep 6
  xdotool mousemove --window "$win" 838 108 click 1
  sleep 0.3
  for i in $(seq 0 79); do
    x=$(( 120 + (i * 97) % 720 ))
    y=$(( 120 + (i * 53) % 260 ))
    xdotool mousemove --window "$win" "$x" "$y" click 1
    sleep 0.3
  done
  xdotool mousemove --window "$win" 480 297 click 1
  sleep 2
  xdotool mousemove --window "$win" 480 297 click 1
  wait $pid
' || { echo "play_window: the windowed run failed"; tail -20 "$work/out.txt"; exit 1; }

[ -s "$work/play.png" ] || { echo "FAIL no screenshot"; exit 1; }
saved=$(python3 -c "
import sqlite3
row = sqlite3.connect('$work/data/tidecatch.sqlite').execute(
    \"select value from settings where key='m_score'\").fetchone()
print(row[0] if row else 'none')")
python3 - "$work/dump.json" "$saved" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
play = d["play"]
print("played:", play, "coins", d["coins"])
assert play["shots"] >= 40, f"only {play['shots']} of 80 clicks fired"
assert play["coins_spent"] >= play["shots"], "shots were not charged"
assert play["fish_caught"] >= 1, "nothing was caught"
# Nothing is left on screen but, at the most, a wheel that a gift fish caught by one of the
# last shots opened after the clicks had ended, or the award of a prize (paid as it shows)
# that a slow machine has not finished showing yet (and the first-run guide beside the sea).
assert set(d["dialogs"]) <= {"GameLottery", "GameAwardLayer", "FirstRunGuide"}, f"the login reward was not closed: {d['dialogs']}"
assert d["login"]["day"] == 1 and d["login"]["taken"] is False, d["login"]
# A first run starts with 1000 coins; nothing but shots, catches and a lottery prize changed
# them.
lottery = d["lottery"]
print("lottery:", lottery)
assert lottery["open"] == ("GameLottery" in d["dialogs"]), lottery
paid = None if lottery["open"] else lottery["prize"]
prize_coins = {0: 100, 2: 200, 5: 300, 6: 2000, 7: 50, 9: 500}.get(paid, 0)
assert d["coins"] == 1000 - play["coins_spent"] + play["coins_won"] + prize_coins, d
assert str(d["coins"]) == sys.argv[2], f"saved coins {sys.argv[2]} differ from the dump"
PY
echo "1 passed, 0 failed"
