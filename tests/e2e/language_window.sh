#!/usr/bin/env bash
# Both languages in a real window under Xvfb, driven with real clicks and keys (xdotool): for
# English and for Chinese, a first run's login reward, the sea with the first-run guide and
# the shot price, a refused prop's toast and the paytable, each caught with F12. The dump
# names the language; the log says which one the run speaks. With KEEP_SHOTS set, the
# screenshots are kept there as language_en_1.png ... language_zh_4.png.
# Arguments: the game binary and the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/window.sh"
export BIN="$1"
window_setup language_window python3

# Window points in a 960 x 540 window: the login reward's close button (838, 108), the laser
# button (885, 420). A first run holds one laser: the second press is refused.
for lang in en zh; do
  export LANG_CODE="$lang"
  in_xvfb '
    windowed "$BIN" --language "$LANG_CODE" --seconds 14 --seed 3 --data-dir "$WORK/$LANG_CODE" \
      --dump "$WORK/$LANG_CODE.json" >"$WORK/$LANG_CODE.txt" 2>&1
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name "^Fish$" | head -1)
    click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
    shot() { xdotool key --window "$win" F12; sleep 1.1; }  # screenshot names go by the second
    sleep 4
    shot                                   # the login reward over the sea
    click 838 108; sleep 1.2
    shot                                   # the sea, the guide, the price on the cannon
    click 885 420; sleep 0.4
    click 885 420; sleep 0.3
    shot                                   # no laser left: the toast
    xdotool key --window "$win" F1; sleep 0.5
    shot                                   # the paytable
    xdotool key --window "$win" space
    wait $pid
  ' || { echo "language_window: the $lang run failed"; tail -20 "$work/$lang.txt"; exit 1; }
  keep_shots "$work/$lang" "language_$lang"
done

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
for lang, said in (("en", "playing in English"), ("zh", "playing in Chinese")):
    d = json.load(open(os.path.join(work, lang + ".json")))
    log = open(os.path.join(work, lang + ".txt")).read()
    shots = [f for f in os.listdir(os.path.join(work, lang)) if f.startswith("tidecatch-")]
    print(lang, d["language"], d["dialogs"], d["props"], len(shots), "screenshots")
    assert d["language"] == lang, d["language"]
    assert said in log, f"the {lang} run does not say {said!r}"
    assert d["props"]["laser"] == 0, d["props"]
    assert "Paytable" not in d["dialogs"], f"the paytable stayed open: {d['dialogs']}"
    assert "FirstRunGuide" in d["dialogs"], f"no first-run guide: {d['dialogs']}"
    assert "TextTable:" not in log, "a text is missing from the table"
    assert len(shots) == 4, shots
PY
echo "1 passed, 0 failed"
