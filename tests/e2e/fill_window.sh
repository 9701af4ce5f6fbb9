#!/usr/bin/env bash
# The picture the renderer saves fill on is the picture drawn whole: the same seeded game in
# a real window under Xvfb (Mesa's GL), shot at the same moments counted from the play
# scene's entry, once as it is drawn and once with --draw-all. The fixed simulation step
# makes both runs the same game; the screenshots must agree to the pixel but for the
# sampling of pictures copied 1:1 (nearest instead of linear), a level at most.
# Moments: the login reward over the sea, the sea under fire, the background cross-fade and
# a formation. With FILL_SHOTS=DIR set the screenshots are kept there.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1" DIFF="$2/tests/e2e/lib/pngdiff.py"
window_setup fill_window python3

# After closing the login reward (its close button at (838, 432)), a shot every 0.2 s.
shooter_script "$work/shooter.txt" 60 0.2
: >"$work/none.txt"

in_xvfb '
  shoot() {  # name at script [fast-forward]
    for mode in saved whole; do
      extra=""
      [ "$mode" = whole ] && extra="--draw-all"
      rm -rf "$WORK/data-$1-$mode"
      windowed "$BIN" --from-play --seed 4 --data-dir "$WORK/data-$1-$mode" --script "$3" \
        --fast-forward "${4:-0}" --seconds "$2" --screenshot "$WORK/$1-$mode.png" $extra \
        >>"$WORK/out.txt" 2>&1
      wait $! || exit 1
    done
  }
  shoot login 3 "$WORK/none.txt"
  shoot sea 9 "$WORK/shooter.txt"
  shoot crossfade 241.1 "$WORK/shooter.txt" 239
  shoot formation 262 "$WORK/shooter.txt" 260
' || { echo "fill_window: a windowed run failed"; tail -20 "$work/out.txt"; exit 1; }

failed=0
for moment in login sea crossfade formation; do
  printf '%-10s ' "$moment"
  python3 "$DIFF" "$work/$moment-saved.png" "$work/$moment-whole.png" 1 || failed=1
done
if [ -n "${FILL_SHOTS:-}" ]; then
  mkdir -p "$FILL_SHOTS"
  cp "$work"/*-saved.png "$work"/*-whole.png "$FILL_SHOTS/"
fi
[ "$failed" -eq 0 ] || { echo "FAIL: the saved picture differs from the whole one"; exit 1; }
echo "1 passed, 0 failed"
