#!/usr/bin/env bash
# The daily login reward in a real window under Xvfb, with real mouse clicks (xdotool). A
# first run opens it over the sea on day 1 and it takes the touches; a click on its claim
# button pays the 450 coins with the award, and the record keeps them and the claim. The
# next start on the same day opens no dialog. F12 takes a screenshot of each step; with
# LOGIN_SHOTS=DIR set they are kept there.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
window_setup login_window python3

# Window points in a 960 x 540 window: the claim button (480, 412), the sea beside the
# dialog's panel (40, 300).
in_xvfb '
  start() {  # seconds dump
    windowed "$BIN" --seconds "$1" --seed 9 --data-dir "$WORK/data" --dump "$WORK/$2" \
      >>"$WORK/out.txt" 2>&1
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  }
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
  shot() { xdotool windowfocus --sync "$win" key F12; sleep 0.5; }

  start 16 first.json
  sleep 5
  shot                              # 1: the dialog on day 1
  click 40 300; sleep 0.3           # the sea under the veil: nothing fires
  click 480 412; sleep 1            # claim
  shot                              # 2: the award
  sleep 4
  shot                              # 3: the award has gone, the coins are in
  wait $pid

  start 8 second.json
  sleep 5
  shot                              # 4: the same day again: no dialog
  wait $pid
' || { echo "login_window: the windowed run failed"; tail -20 "$work/out.txt"; exit 1; }

mapfile -t shots < <(ls -tr "$work"/data/tidecatch-*.png)  # in the order taken
[ "${#shots[@]}" -eq 4 ] || { echo "FAIL: ${#shots[@]} screenshots of 4"; exit 1; }
if [ -n "${LOGIN_SHOTS:-}" ]; then
  mkdir -p "$LOGIN_SHOTS"
  names=(1-first-run-dialog 2-claimed-award 3-coins-credited 4-same-day-no-dialog)
  for i in 0 1 2 3; do cp "${shots[$i]}" "$LOGIN_SHOTS/${names[$i]}.png"; done
fi

python3 - "$work/first.json" "$work/second.json" "$work/data/tidecatch.sqlite" <<'PY'
import json, sqlite3, sys
first = json.load(open(sys.argv[1]))
second = json.load(open(sys.argv[2]))
saved = dict(sqlite3.connect(sys.argv[3]).execute("select key, value from settings").fetchall())
print("first run:", first["coins"], "coins,", first["login"], first["dialogs"])
print("second run:", second["coins"], "coins,", second["login"], second["dialogs"])
assert first["play"]["shots"] == 0, "a click under the dialog fired"
assert first["coins"] == 1000 + 450, first["coins"]
assert [n for n in first["dialogs"] if n != "FirstRunGuide"] == [], first["dialogs"]
login = first["login"]
assert login["day"] == 1 and login["taken"] is True and login["last_day"] > 0, login
assert (saved["Player_Login_Day"], saved["Player_Is_GetAward"]) == (1, 1), saved
assert saved["Player_Login_Time"] == login["last_day"], saved
assert [n for n in second["dialogs"] if n != "FirstRunGuide"] == [], f"the claimed reward was offered again: {second['dialogs']}"
assert second["login"] == login, second["login"]
assert second["coins"] == 1450 and saved["m_score"] == 1450, (second["coins"], saved["m_score"])
PY
echo "1 passed, 0 failed"
