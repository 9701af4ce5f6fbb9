#!/usr/bin/env bash
# The real binary, headless: the sea the dump reports, in normal play and once the first
# background switch has handed the sea to a formation.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A first run opens the login reward over the sea; a click on its close button shuts it.
printf '2.0 click 838 432\n' >"$work/close-login.txt"

run() {  # seconds name
    "$bin" --headless --seconds "$1" --seed 3 --data-dir "$work/data-$2" \
        --script "$work/close-login.txt" \
        --dump "$work/$2.json" --screenshot "$work/$2.png" >"$work/$2.out" 2>&1 ||
        fail "the $2 run failed: $(tail -5 "$work/$2.out")"
    [ -s "$work/$2.png" ] || fail "no screenshot of the $2 run"
}

# 40 s: normal play on the first background. 262 s: the first switch (four minutes after
# the play scene's entry) is over and the formation is awaited.
run 40 normal
run 262 matrix

python3 - "$work/normal.json" "$work/matrix.json" <<'PY'
import json, sys
normal = json.load(open(sys.argv[1]))
matrix = json.load(open(sys.argv[2]))
for d in (normal, matrix):
    kinds = d["fish_kinds"]
    assert d["fish"] == sum(kinds.values()), (d["fish"], kinds)
    assert all(0 <= int(k) <= 13 for k in kinds), kinds
    assert [n for n in d["dialogs"] if n != "FirstRunGuide"] == [], d["dialogs"]
assert normal["fish"] >= 20, normal["fish"]
assert normal["normal_spawning"] is True and normal["matrix_mode"] is False, normal
assert normal["background"] == 1, normal["background"]
assert matrix["normal_spawning"] is False and matrix["matrix_mode"] is True, matrix
assert matrix["background"] == 2, matrix["background"]
print("sea dump ok:", normal["fish"], "fish in normal play,", matrix["fish"], "awaiting a formation")
PY
echo "headless sea ok"
