#!/usr/bin/env bash
# The real binary, headless: a timed script, a dump when the run ends, and the saved record.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Wrong options and bad scripts stop with exit code 2 and one clear line.
set +e
"$bin" --bogus >/dev/null 2>"$work/err"; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--bogus exited $rc"
grep -q "unknown option '--bogus'" "$work/err" || fail "no message for --bogus"
printf '0.5 click 480 300\n1.0 jump 1 2\n' >"$work/bad.txt"
set +e
"$bin" --headless --seconds 1 --data-dir "$work/data" --script "$work/bad.txt" 2>"$work/err"; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a bad script exited $rc"
grep -q "line 2" "$work/err" || fail "the bad script's line number is not named"

# --seconds 0 is one frame, not an endless run; a negative value is refused.
timeout 60 "$bin" --headless --seconds=0 --data-dir "$work/data0" >/dev/null 2>&1 ||
    fail "--headless --seconds 0 did not end by itself with exit code 0"
set +e
"$bin" --headless --seconds -1 >/dev/null 2>"$work/err"; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--seconds -1 exited $rc"
grep -q "0 or more" "$work/err" || fail "no message for --seconds -1"

"$bin" --help | grep -q -- "--script FILE" || fail "--help does not document --script"
"$bin" --version | grep -q "^tidecatch " || fail "--version"

# A headless run with a script plays, dumps and saves. A first run opens the login reward
# over the sea (it has landed 1.7 s in): the script closes it with a click on its close
# button, as a player does, before it touches the sea. The back key opens the quit dialog
# (on the screenshot) and a second one closes it.
cat >"$work/script.txt" <<'SCRIPT'
# touches in the sea and two back keys
1.0 click 480 300
1.9 click 838 432
2.0 touch-down 300 300
2.1 touch-move 320 310
2.2 touch-up 320 310
2.5 key back
3.5 key back
SCRIPT
"$bin" --headless --seconds 4 --seed 7 --data-dir "$work/data" --script "$work/script.txt" \
    --dump "$work/dump.json" --screenshot "$work/shot.png" --at 3 >"$work/out" 2>&1 ||
    fail "the headless run failed: $(tail -5 "$work/out")"
[ -s "$work/shot.png" ] || fail "no screenshot"
python3 - "$work/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
need = ["time", "coins", "level", "exp", "title", "cannon_type", "props", "power", "fish",
        "fish_kinds", "bullets", "normal_spawning", "matrix_mode", "background",
        "catch_rate_factor"]
missing = [k for k in need if k not in d]
assert not missing, f"dump lacks {missing}"
assert abs(d["time"] - 4.0) < 0.05, d["time"]
assert set(d["props"]) == {"laser", "bomb", "food", "energy"}, d["props"]
assert d["level"] >= 1 and d["coins"] >= 0
assert d["fish"] > 0, "the play scene did not start within the run"
# A first run shows the first-run guide once the login reward has closed; the sea still plays.
assert "FirstRunGuide" in d["dialogs"], f"no first-run guide on a first run: {d['dialogs']}"
assert [n for n in d["dialogs"] if n != "FirstRunGuide"] == [], f"the login reward or the quit dialog was not closed: {d['dialogs']}"
assert d["language"] in ("en", "zh"), d["language"]
assert "toast" in d, "dump lacks the toast"
assert d["play"]["shots"] >= 1, "the sea took no touch"
print("dump ok:", d["coins"], "coins,", d["fish"], "fish")
PY
[ -f "$work/data/tidecatch.sqlite" ] || fail "no saved record"
coins=$(python3 -c "import json;print(json.load(open('$work/dump.json'))['coins'])")
saved=$(python3 -c "
import sqlite3, sys
row = sqlite3.connect('$work/data/tidecatch.sqlite').execute(
    \"select value from settings where key='m_score'\").fetchone()
print(row[0] if row else 'none')")
[ "$saved" = "$coins" ] || fail "saved coins $saved differ from the dump's $coins"

echo "headless run ok"
