#!/usr/bin/env bash
# The real binary and its save: one self-contained file after a clean exit, the log opened
# before the store, a usage report and refused runs that write nothing, an unwritable dump
# and a play layout that cannot load failing the run.
# Arguments: the game binary and the source folder.
set -euo pipefail
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# The log goes to the user's state folder: one of the test's own.
export XDG_STATE_HOME="$work/state"
# Runs the game, keeping its exit code in $rc and what it said in $work/err.
game() {
    set +e
    "$bin" "$@" >"$work/out" 2>"$work/err"
    rc=$?
    set -e
}
stored() {
    python3 - "$1" "$2" <<'PY'
import sqlite3, sys
# immutable: the file alone, as a player's copy of it would be read
db = sqlite3.connect("file:" + sys.argv[1] + "?immutable=1", uri=True)
row = db.execute("select value from settings where key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")
PY
}

# A clean run leaves the whole save in tidecatch.sqlite, with no journal beside it.
printf '1.0 click 480 300\n1.2 click 300 300\n' >"$work/shots.txt"
game --headless --seconds 5 --seed 3 --data-dir "$work/data" --script "$work/shots.txt" \
    --dump "$work/dump.json"
[ "$rc" -eq 0 ] || fail "the run exited $rc: $(tail -3 "$work/err")"
for journal in -wal -shm; do
    [ ! -e "$work/data/tidecatch.sqlite$journal" ] || fail "tidecatch.sqlite$journal is left"
done
coins=$(python3 -c "import json;print(json.load(open('$work/dump.json'))['coins'])")
[ "$(stored "$work/data/tidecatch.sqlite" m_score)" = "$coins" ] ||
    fail "the file alone does not hold the coins $coins"

# A damaged store is moved aside, and the log file says so.
printf 'not a database' >"$work/data/tidecatch.sqlite"
game --headless --seconds 1 --data-dir "$work/data"
[ "$rc" -eq 0 ] || fail "the run after damage exited $rc"
grep -q "moved it to" "$work/state/tidecatch/tidecatch.log" || fail "the log file misses the move aside"
[ "$(grep -c 'is damaged' "$work/err")" -eq 1 ] || fail "the damage is not said once"

# The usage report only reads: no folder, no file, nothing moved.
game --usage-report --data-dir "$work/nowhere"
[ "$rc" -eq 0 ] || fail "the usage report exited $rc"
[ ! -e "$work/nowhere" ] || fail "the usage report made the data folder"
before=$(ls -la --time-style=+%s.%N "$work/data" | sort)
game --usage-report --data-dir "$work/data"
[ "$rc" -eq 0 ] || fail "the usage report of a played store exited $rc: $(cat "$work/err")"
grep -q "Runs:" "$work/out" || fail "the usage report printed no figures"
[ "$(ls -la --time-style=+%s.%N "$work/data" | sort)" = "$before" ] ||
    fail "the usage report changed the data folder"

# Refused runs write nothing, not even the log: a bad script, a folder for a script, a wrong
# option.
export XDG_STATE_HOME="$work/refused-state"
printf '\xef\xbb\xbf0.5 click 480 300\n1 jump\x1b[2J 3 4\n' >"$work/bad.txt"
game --headless --seconds 1 --data-dir "$work/refused" --script "$work/bad.txt"
[ "$rc" -eq 2 ] || fail "a bad script exited $rc"
grep -qF "line 2: cannot read '1 jump\\x1B[2J 3 4'" "$work/err" ||
    fail "the bad line is not quoted escaped: $(cat "$work/err")"
game --headless --seconds 1 --data-dir "$work/refused" --script "$work"
[ "$rc" -eq 2 ] || fail "a folder as the script exited $rc"
grep -q "folder" "$work/err" || fail "a folder as the script is not named as one"
game --headless --seconds 1 --data-dir "$work/refused" --bogus
[ "$rc" -eq 2 ] || fail "a wrong option exited $rc"
[ ! -e "$work/refused" ] || fail "a refused run wrote to its data folder"
[ ! -e "$work/refused-state" ] || fail "a refused run made the log folder"
export XDG_STATE_HOME="$work/state"

# A dump that cannot be written fails the run, as a screenshot does.
printf 'x' >"$work/a-file"
game --headless --seconds 1 --data-dir "$work/data" --dump "$work/a-file/dump.json"
[ "$rc" -eq 1 ] || fail "an unwritable dump exited $rc"
grep -q "cannot write the dump" "$work/err" || fail "the unwritable dump is not reported"

# A play layout that cannot load ends the run with a message and a failure.
mkdir -p "$work/assets/ccsResources"
for entry in "$src"/assets/*; do
    [ "$(basename "$entry")" = ccsResources ] || ln -s "$entry" "$work/assets/"
done
for layout in "$src"/assets/ccsResources/*; do
    [ "$(basename "$layout")" = GameLayer.csb ] || ln -s "$layout" "$work/assets/ccsResources/"
done
game --headless --seconds 20 --data-dir "$work/data" --assets "$work/assets"
[ "$rc" -ne 0 ] || fail "a run without its play layout exited 0"
grep -q "play scene cannot be built" "$work/err" || fail "no message for the missing play layout"

echo "save file ok"
