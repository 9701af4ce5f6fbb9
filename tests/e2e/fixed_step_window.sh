#!/usr/bin/env bash
# A seeded run in a real window under Xvfb plays the same game as a seeded headless run:
# the simulation advances in fixed steps of 1/60 s whatever the frame rate, so counted from
# the play scene's entry (the window's loading takes longer) both reach the same dump after
# the same scripted shots: the same fish in the same places (sea_hash), the same shots and
# catches, the same coins. A second windowed run that draws everything without saving fill
# (slower frames, more steps a frame) plays the same game too.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
window_setup fixed_step_window python3

# Close the login reward a first run opens (its close button at (838, 432)), then shoot
# every 0.25 s across the sea.
shooter_script "$work/script.txt" 40 0.25
run=(--from-play --seconds 12 --seed 21 --script "$work/script.txt")

"$BIN" --headless "${run[@]}" --data-dir "$work/data-headless" --dump "$work/headless.json" \
  >"$work/headless.txt" 2>&1 || { echo "FAIL: the headless run"; tail -5 "$work/headless.txt"; exit 1; }
export RUN="${run[*]}"
in_xvfb '
  for mode in window drawall; do
    extra=""
    [ "$mode" = drawall ] && extra="--draw-all"
    windowed "$BIN" $RUN --data-dir "$WORK/data-$mode" --dump "$WORK/$mode.json" $extra \
      >"$WORK/$mode.txt" 2>&1
    wait $! || exit 1
  done
' || { echo "fixed_step_window: a windowed run failed"; tail -20 "$work/window.txt"; exit 1; }

python3 - "$work/headless.json" "$work/window.json" "$work/drawall.json" <<'PY'
import json, sys
headless, window, drawall = (json.load(open(p)) for p in sys.argv[1:])
for d in (headless, window, drawall):
    # "time" counts from the start, and the window's loading scene takes longer.
    d.pop("time")
print("headless:", headless["play"], headless["fish"], "fish", headless["sea_hash"])
assert abs(headless["play_time"] - 12) < 1e-3, headless["play_time"]
assert headless["play"]["shots"] >= 30, headless["play"]
assert headless["play"]["fish_caught"] >= 1, headless["play"]
for name, d in (("window", window), ("draw-all window", drawall)):
    diff = {k: (headless[k], d.get(k)) for k in headless if headless[k] != d.get(k)}
    assert not diff, f"the {name} run differs from the headless one: {diff}"
PY
echo "1 passed, 0 failed"
