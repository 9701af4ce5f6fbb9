# Sourced by the *_window.sh tests, which run a program in a real window under Xvfb.
#
# window_setup NAME [TOOL...]: stops the test with one line when xvfb-run, xdotool or one of
# the other tools is missing; makes the work folder $work (exported as WORK, removed when
# the test ends) and keeps the audio on SDL's dummy driver.
# in_xvfb SCRIPT: runs the bash script inside a fresh X server with a 1280x800 screen (or
# $XVFB_SCREEN, as WIDTHxHEIGHT); the script may call `windowed CMD...` to start CMD in the
# background ($! is its pid).
# keep_shots FOLDER NAME: with KEEP_SHOTS set, copies the game's F12 screenshots in FOLDER
# there, oldest first, as NAME_1.png, NAME_2.png, ...

window_setup() {  # name tool...
  local name="$1" tool
  shift
  for tool in xvfb-run xdotool "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool missing (scripts/install-deps)"; exit 1; }
  done
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export WORK="$work" SDL_AUDIODRIVER=dummy
}

# Under the sanitizers the X and GL drivers (dlopened, and unloaded again at exit) leave
# leaks LeakSanitizer cannot name, so the windowed run skips leak checks; the headless runs
# keep them.
windowed() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" &
}

in_xvfb() {  # script
  xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x800}x24" bash -c "set -u
$(declare -f windowed)
$1"
}

# shooter_script FILE SHOTS INTERVAL: an input script that closes the login reward a first run
# opens (its close button at (838, 432)) at 1.0 s, then clicks SHOTS times across the sea,
# INTERVAL seconds apart, from 1.5 s on.
shooter_script() {  # file shots interval
  python3 - "$@" <<'PY'
import sys
path, shots, interval = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
lines = ["1.0 click 838 432"]
for i in range(shots):
    lines.append(f"{1.5 + i * interval:.2f} click {120 + (i * 97) % 720} {120 + (i * 53) % 260}")
open(path, "w").write("\n".join(lines) + "\n")
PY
}

keep_shots() {  # folder name
  [ -n "${KEEP_SHOTS:-}" ] || return 0
  mkdir -p "$KEEP_SHOTS"
  local n=0 shot
  for shot in $(ls -tr "$1"/tidecatch-*.png 2>/dev/null); do
    n=$((n + 1))
    cp "$shot" "$KEEP_SHOTS/$2_$n.png"
  done
}
