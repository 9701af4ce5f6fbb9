#!/usr/bin/env bash
# Fullscreen in a real window under Xvfb, without a window manager and with one (openbox),
# on screens of 1280 x 800 and 1920 x 1080. F11 makes the window cover the screen with the
# whole 960 x 540 view scaled into it (bars above and below where the screen is not 16:9,
# never a part cut off), a click lands where the view draws it (on the pause button), and
# F11 again puts the window back as it was. Hidden and shown again, the window draws at once.
# The next start opens the window where the player left it. With FULLSCREEN_SHOTS=DIR set,
# the screen grabs are kept there.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
export SAMPLE="$(dirname "$1")/tests/tidecatch_platform_sample"
[ -x "$SAMPLE" ] || { echo "fullscreen_window: no sample program at $SAMPLE"; exit 1; }
window_setup fullscreen_window openbox python3

session() {  # screen (WxH) manager (bare|openbox)
  export TAG="$1-$2" MANAGER="$2" SCREEN_W="${1%x*}" SCREEN_H="${1#*x}"
  XVFB_SCREEN="$1" in_xvfb '
    [ "$MANAGER" = openbox ] && { openbox >"$WORK/wm-$TAG.txt" 2>&1 & sleep 1; }
    geometry() { xdotool getwindowgeometry --shell "$win" | tr "\n" " "; echo; }
    data="$WORK/data-$TAG"
    windowed "$BIN" --seconds 16 --seed 9 --data-dir "$data" --dump "$WORK/$TAG.json" \
      >>"$WORK/out-$TAG.txt" 2>&1
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
    sleep 3
    xdotool mousemove --window "$win" 838 108 click 1  # the login reward: closed
    sleep 1
    xdotool windowmove --sync "$win" 120 90
    sleep 0.5
    geometry >"$WORK/$TAG-window.txt"
    xdotool windowfocus --sync "$win" key F11
    sleep 1.5
    geometry >"$WORK/$TAG-full.txt"
    "$SAMPLE" --grab-screen "$WORK/$TAG-full.png"
    # the pause button, design (918, 502), where the scaled view puts it on the screen
    read -r px py < <(awk -v w="$SCREEN_W" -v h="$SCREEN_H" "BEGIN {
      s = w / 960 < h / 540 ? w / 960 : h / 540
      printf \"%d %d\n\", (w - 960 * s) / 2 + 918 * s, (h - 540 * s) / 2 + (540 - 502) * s }")
    xdotool mousemove "$px" "$py" click 1
    sleep 0.5
    xdotool windowfocus --sync "$win" key F11
    sleep 1.5
    geometry >"$WORK/$TAG-back.txt"
    xdotool windowunmap --sync "$win"
    sleep 0.5
    xdotool windowmap --sync "$win"
    sleep 0.7
    "$SAMPLE" --grab-screen "$WORK/$TAG-shown.png"
    geometry >"$WORK/$TAG-shown.txt"
    wait $pid
    # the next start: where the window was left
    windowed "$BIN" --seconds 4 --seed 9 --data-dir "$data" >>"$WORK/out-$TAG.txt" 2>&1
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
    sleep 2
    geometry >"$WORK/$TAG-again.txt"
    wait $pid
  ' || { echo "fullscreen_window: the run on $TAG failed"; tail -20 "$work/out-$TAG.txt"; exit 1; }
}

session 1280x800 bare
session 1280x800 openbox
session 1920x1080 bare

if [ -n "${FULLSCREEN_SHOTS:-}" ]; then
  mkdir -p "$FULLSCREEN_SHOTS"
  cp "$work"/*-full.png "$work"/*-shown.png "$FULLSCREEN_SHOTS"/
fi

fail=0
pixel() { "$SAMPLE" --probe "$1" "$2" "$3"; }
black() {  # what file x y: the pixel must be black
  read -r r g b < <(pixel "$2" "$3" "$4")
  if (( r + g + b > 30 )); then echo "FAIL $1: ($3, $4) is $r $g $b, not black"; fail=1; fi
}
drawn() {  # what file x y: the pixel must show something
  read -r r g b < <(pixel "$2" "$3" "$4")
  if (( r + g + b <= 30 )); then echo "FAIL $1: ($3, $4) is black"; fail=1; fi
}
for tag in 1280x800-bare 1280x800-openbox 1920x1080-bare; do
  w=${tag%%x*}; rest=${tag#*x}; h=${rest%%-*}
  python3 - "$work" "$tag" "$w" "$h" <<'PY' || fail=1
import json, sys
work, tag, w, h = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
def geometry(name):
    text = open(f"{work}/{tag}-{name}.txt").read().split()
    return {k: int(v) for k, v in (item.split("=") for item in text if "=" in item and item.split("=")[1].lstrip("-").isdigit())}
window, full, back, again = (geometry(n) for n in ("window", "full", "back", "again"))
print(f"{tag}: window {window}, fullscreen {full}, back {back}, next start {again}")
ok = True
def check(cond, what):
    global ok
    if not cond:
        print(f"FAIL {tag}: {what}"); ok = False
check((full["WIDTH"], full["HEIGHT"]) == (w, h), "fullscreen does not cover the screen")
check((full["X"], full["Y"]) == (0, 0), "fullscreen is not at the screen's corner")
check((back["WIDTH"], back["HEIGHT"]) == (window["WIDTH"], window["HEIGHT"]), "F11 again: not the old size")
check((back["X"], back["Y"]) == (window["X"], window["Y"]), "F11 again: not the old place")
check((again["X"], again["Y"], again["WIDTH"], again["HEIGHT"]) ==
      (window["X"], window["Y"], window["WIDTH"], window["HEIGHT"]), "the next start opens elsewhere")
dump = json.load(open(f"{work}/{tag}.json"))
check(dump["paused"] is True, "the click on the scaled pause button did not pause")
check(dump["settings"]["fullscreen"] is False, "the fullscreen setting is not back to off")
sys.exit(0 if ok else 1)
PY
  full="$work/$tag-full.png"
  if [ "$h" -eq 800 ]; then
    # 16:10: the 16:9 view is 1280 x 720, bars of 40 above and below
    black "$tag top bar" "$full" 640 15
    black "$tag bottom bar" "$full" 640 785
    drawn "$tag view's top edge" "$full" 640 45
    drawn "$tag view's bottom edge" "$full" 640 755
  fi
  drawn "$tag view's left edge" "$full" 3 $((h / 2))
  drawn "$tag view's right edge" "$full" $((w - 3)) $((h / 2))
  # shown again: the window draws at once, in its place
  read -r x y < <(python3 -c "
t = dict(i.split('=') for i in open('$work/$tag-shown.txt').read().split() if '=' in i)
print(int(t['X']) + int(t['WIDTH']) // 2, int(t['Y']) + int(t['HEIGHT']) // 3)")
  drawn "$tag shown again" "$work/$tag-shown.png" "$x" "$y"
done
[ $fail -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
