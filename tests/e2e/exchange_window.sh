#!/usr/bin/env bash
# The phone-credit exchange in a real window under Xvfb, with real keys and clicks
# (xdotool): the exchange button opens it, a number is typed (letters do not get in) and
# pasted (only its digits get in), confirm shows the wrong-number toast for ten digits and
# the balance toast for eleven, and nothing is exchanged; Escape closes the exchange alone,
# and the next Escape reaches the play scene again. Over the lottery wheel, opened by its
# voucher button, Escape closes the exchange and leaves the wheel.
# Arguments: the game binary (the platform sample, which holds the clipboard, sits beside the
# tests) and the source folder. With KEEP_SHOTS=DIR the screenshots (F12) are copied there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1" SAMPLE="$(dirname "$1")/tests/tidecatch_platform_sample"
[ -x "$SAMPLE" ] || { echo "exchange_window: no sample program at $SAMPLE"; exit 1; }
window_setup exchange_window python3

# Window points in a 960 x 540 window (design y = 540 - window y): the exchange button
# (795, 50), the 50 amount (560, 226), the number box (520, 330), confirm (480, 422), the
# toast's confirm (480, 326), the lottery button (690, 50) and the wheel's voucher button
# (725, 80), the close button (838, 108) of the login reward that a first run opens over the
# sea.
in_xvfb '
  "$SAMPLE" --clipboard "138-0013-8000" 60 >"$WORK/clip.txt" 2>&1 &
  windowed "$BIN" --seconds 30 --seed 4 --data-dir "$WORK/data" --dump "$WORK/dump.json" \
    >"$WORK/out.txt" 2>&1
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.3; }
  sleep 5
  click 838 108; sleep 0.3
  click 795 50; sleep 1
  click 560 226                         # the 50 amount: the marker moves there
  click 520 330
  xdotool type --delay 60 "1380013800a"
  sleep 0.3; xdotool key F12; sleep 1.2  # the digits typed
  click 480 422; sleep 0.5
  xdotool key F12; sleep 1.2            # ten digits: the number is wrong
  click 480 326
  click 520 330
  xdotool type --delay 60 "0"
  click 480 422; sleep 0.5
  xdotool key F12; sleep 1.2            # eleven: the balance is too low
  click 480 326
  click 520 330
  xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool key ctrl+v
  sleep 0.3; xdotool key F12; sleep 1.2  # the digits of the pasted number
  click 480 422; sleep 0.5
  click 480 326
  xdotool key Escape; sleep 0.8         # closes the exchange only
  xdotool key Escape; sleep 0.8         # the play scene has the back key again
  xdotool key Escape; sleep 0.5
  click 690 50; sleep 1.2               # the lottery wheel ...
  click 725 80; sleep 1                 # ... and its voucher button: the exchange over it
  xdotool key F12; sleep 1.2
  xdotool key Escape; sleep 0.8         # closes the exchange, the wheel stays
  xdotool key F12
  wait $pid
' || { echo "exchange_window: the windowed run failed"; tail -20 "$work/out.txt"; exit 1; }

keep_shots "$work/data" exchange_window

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
failed = []
def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failed.append(what)

log = open(os.path.join(work, "out.txt"), encoding="utf-8", errors="replace").read()
confirms = [line.split("confirm with ", 1)[1].split(";")[0] for line in log.splitlines()
            if line.startswith("ExchangeFareLayer: confirm with ")]
check(confirms == ["a wrong number of 10 characters", "a well-formed number of 11 characters",
                   "a well-formed number of 11 characters"],
      f"typed ten digits (the letter kept out), then eleven, then pasted eleven: {confirms}")
check("1380013800" not in log, "the number never reached the log")
steps = [line.split(" ", 1)[1] for line in log.splitlines()
         if line.startswith("GameQuitLayer::receivBackKey ")]
check(steps == ["shown", "closed"], f"the first Escape closed the exchange alone, the next two reached the play scene: {steps}")
d = json.load(open(os.path.join(work, "dump.json")))
check([n for n in d["dialogs"] if n != "FirstRunGuide"] == ["GameLottery"], f"the wheel alone was left open: {d['dialogs']}")
check(d["play"]["shots"] == 0, f"every click went to the dialog, none to the sea: {d['play']}")
check(d["coins"] == 1000, f"nothing was exchanged: {d['coins']} coins")
sys.exit(1 if failed else 0)
PY
echo "1 passed, 0 failed"
