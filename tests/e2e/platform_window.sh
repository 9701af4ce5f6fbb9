#!/usr/bin/env bash
# The platform in a real window under Xvfb: the sample program's screenshot shows its
# picture, a real mouse click (xdotool) moves its marker to the clicked place, and its
# phone-number box takes typed digits and a pasted text (Ctrl+V), both filtered to digits.
# Arguments: the game binary (the sample sits beside the tests) and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
sample="$(dirname "$1")/tests/tidecatch_platform_sample"
[ -x "$sample" ] || { echo "platform_window: no sample program at $sample"; exit 1; }
export SAMPLE="$sample"
window_setup platform_window

# Inside the X server: another sample holds a text on the clipboard; start the sample, click
# into its window, type and paste into its box, wait for its screenshot.
in_xvfb '
  "$SAMPLE" --clipboard "+86 138-0013 8000" 20 >"$WORK/clip.txt" 2>&1 &
  windowed "$SAMPLE" --seconds 6 --screenshot "$WORK/window.png" --at 5 >"$WORK/out.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "Tidecatch platform sample" | head -1)
  sleep 1
  # Window point (600, 200) is design (600, 340) in a 960x540 window.
  xdotool mousemove --window "$win" 600 200 click 1
  # The phone box at design (160, 60).
  xdotool mousemove --window "$win" 160 480 click 1
  sleep 0.3
  xdotool type --delay 50 "7a-1"
  xdotool key ctrl+v
  wait $pid
' || { echo "platform_window: the windowed run failed"; cat "$work/out.txt"; exit 1; }

fail=0
check() {  # name x y r g b: the pixel must be within 40 of the colour in every channel
  read -r r g b < <("$sample" --probe "$work/window.png" "$2" "$3")
  if (( ${r}-$4 > 40 || $4-${r} > 40 || ${g}-$5 > 40 || $5-${g} > 40 || ${b}-$6 > 40 || $6-${b} > 40 )); then
    echo "FAIL $1: pixel ($2, $3) is $r $g $b, expected about $4 $5 $6"; fail=1
  else
    echo "ok   $1: pixel ($2, $3) is $r $g $b"
  fi
}
check "red square" 200 270 255 0 0
check "sea" 480 400 0 40 90
check "turned green frame" 760 270 0 255 0
check "marker moved to the click" 600 200 255 255 0
check "marker left its start" 480 420 0 40 90
grep -q "sample: touch at 600 340" "$work/out.txt" || { echo "FAIL touch not mapped to design (600, 340)"; cat "$work/out.txt"; fail=1; }
# Typed "7a-1" keeps its digits; the pasted "+86 138-0013 8000" keeps its digits after them.
texts=$(grep "^sample: text " "$work/out.txt" | tr '\n' '|')
if [ "$texts" = "sample: text 7|sample: text 71|sample: text 718613800138000|" ]; then
  echo "ok   the phone box took the digits typed and pasted"
else
  echo "FAIL the phone box's texts: $texts"; cat "$work/clip.txt"; fail=1
fi

# The same picture from a headless run, with no display at all.
env -u DISPLAY "$sample" --headless --seconds 1 --screenshot "$work/headless.png" --at 0.5 >/dev/null 2>&1 \
  || { echo "FAIL the headless run"; fail=1; }
cp "$work/headless.png" "$work/window.png"
check "headless red square" 200 270 255 0 0
check "headless marker at its start" 480 420 255 255 0

# A screenshot that cannot be written makes the run fail.
if env -u DISPLAY "$sample" --headless --seconds 0.5 --screenshot "$work/no-such-folder/x.png" --at 0.1 >/dev/null 2>&1; then
  echo "FAIL an unwritable screenshot still exited 0"; fail=1
fi
[ $fail -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
