#!/usr/bin/env bash
# The real binary, headless, run after run on one save: the daily login streak as the record
# keeps it. A day passing is a stored last login moved one day back between two runs (the
# clock is the machine's). Scripted clicks at the design points of the dialog's buttons close
# or claim it once it has landed. With LOGIN_SHOTS=DIR set, the screenshots are kept there.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

printf '2.0 click 838 432\n' >"$work/close.txt"
printf '2.0 click 480 128\n' >"$work/claim.txt"
printf '# nothing pressed\n' >"$work/none.txt"

run() {  # name script
    "$bin" --headless --seconds 5.5 --seed 4 --data-dir "$work/data" --script "$work/$2.txt" \
        --dump "$work/$1.json" --screenshot "$work/$1.png" --at 1.9 >"$work/$1.out" 2>&1 ||
        fail "the $1 run failed: $(tail -5 "$work/$1.out")"
}
# Moves the stored last login by a number of days, and sets the streak day when given.
shift_login() {  # days [streak day]
    python3 - "$work/data/tidecatch.sqlite" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("update settings set value = value + ? where key = 'Player_Login_Time'", (int(sys.argv[2]),))
if len(sys.argv) > 3:
    db.execute("update settings set value = ? where key = 'Player_Login_Day'", (int(sys.argv[3]),))
db.commit()
PY
}

run 1-first close         # day 1, closed
run 2-again claim         # the same day: day 1 again, claimed (450 coins)
run 3-claimed none        # the same day: nothing
shift_login -1
run 4-next-day claim      # day 2, claimed (600 coins)
shift_login -1 3
run 5-day-four claim      # day 4 after day 3, claimed (900 coins)
shift_login -2
run 6-missed none         # a day missed: day 1, left open
shift_login 3 6
run 7-set-back none       # the clock set back: nothing, nothing stored

if [ -n "${LOGIN_SHOTS:-}" ]; then
    mkdir -p "$LOGIN_SHOTS"
    cp "$work/5-day-four.png" "$LOGIN_SHOTS/headless-day-4-dialog.png"
    cp "$work/6-missed.png" "$LOGIN_SHOTS/headless-missed-day-dialog.png"
fi

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
runs = sorted(f[:-5] for f in os.listdir(work) if f.endswith(".json"))
d = {name: json.load(open(os.path.join(work, name + ".json"))) for name in runs}
today = d["1-first"]["login"]["last_day"]
assert today > 0, d["1-first"]["login"]
expect = {  # run: login, dialogs at the end, coins at the end
    "1-first":    ({"day": 1, "taken": False, "last_day": today}, [], 1000),
    "2-again":    ({"day": 1, "taken": True, "last_day": today}, [], 1450),
    "3-claimed":  ({"day": 1, "taken": True, "last_day": today}, [], 1450),
    "4-next-day": ({"day": 2, "taken": True, "last_day": today}, [], 2050),
    "5-day-four": ({"day": 4, "taken": True, "last_day": today}, [], 2950),
    "6-missed":   ({"day": 1, "taken": False, "last_day": today}, ["LoginLayer"], 2950),
    "7-set-back": ({"day": 6, "taken": False, "last_day": today + 3}, [], 2950),
}
for name, (login, dialogs, coins) in expect.items():
    got = d[name]
    print(name, got["login"], got["dialogs"], got["coins"])
    assert got["login"] == login, (name, got["login"], login)
    # the first-run guide stands beside the sea until it is played through
    assert [n for n in got["dialogs"] if n != "FirstRunGuide"] == dialogs, (name, got["dialogs"])
    assert got["coins"] == coins, (name, got["coins"], coins)
PY
echo "headless login ok"
