#!/usr/bin/env bash
# The real binary, headless, ended by the signals a closed terminal, a kill or Ctrl+C
# send: each saves the coins of the moment and ends cleanly, also when a second signal
# comes while it saves.
# Arguments: the game binary and the source folder.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Shots all along, so that the coins keep changing.
python3 -c "
for i in range(20000):
    print(f'{1 + i * 0.05:.2f} click {120 + (i * 97) % 720} {150 + (i * 53) % 300}')
" >"$work/shots.txt"

for signals in HUP TERM INT QUIT "TERM INT" "HUP HUP"; do
    data="$work/data-${signals// /-}"
    "$bin" --headless --seconds 100000 --seed 9 --data-dir "$data" --script "$work/shots.txt" \
        --dump "$work/dump.json" --verbose >"$work/out" 2>"$work/err" &
    pid=$!
    # Until the sea is being shot at (a loaded machine may take a while to get there).
    for _ in $(seq 1 600); do
        grep -q "coins (-" "$work/err" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "coins (-" "$work/err" || fail "SIG$signals: no shot within a minute"
    first=${signals%% *}
    kill -s "$first" "$pid"
    if [ "$first" != "$signals" ]; then
        # The second one while the game is saving, if it is still at it.
        for _ in $(seq 1 100); do
            grep -q "received; saving and ending" "$work/err" && break
            sleep 0.01
        done
        kill -s "${signals##* }" "$pid" 2>/dev/null || true
    fi
    set +e
    wait "$pid"
    rc=$?
    set -e
    [ "$rc" -eq 0 ] || fail "SIG${signals// /+SIG} ended the run with $rc"
    grep -q "received; saving and ending" "$work/err" || fail "SIG$signals: not said in the log"
    [ ! -e "$data/tidecatch.sqlite-wal" ] || fail "SIG$signals: the journal is left"
    python3 - "$work/dump.json" "$data/tidecatch.sqlite" "$signals" <<'PY'
import json, sqlite3, sys
dump = json.load(open(sys.argv[1]))
db = sqlite3.connect("file:" + sys.argv[2] + "?immutable=1", uri=True)
saved = db.execute("select value from settings where key='m_score'").fetchone()[0]
assert dump["play"]["shots"] > 0, "nothing was shot before the signal"
assert saved == dump["coins"], f"SIG{sys.argv[3]}: saved {saved}, the game had {dump['coins']}"
print(f"SIG{sys.argv[3]}: saved {saved} coins after {dump['play']['shots']} shots")
PY
done
echo "quit signals ok"
