# Sourced by the install tests.
#
# fail MESSAGE: stops the test with one line.
# need TOOL...: stops the test when a tool is missing (scripts/install-deps installs them).
# run_installed BIN DATADIR WORK: runs the installed binary BIN headless for two seconds with
# its own save and state folders under WORK and a screenshot; checks that it took its assets
# from DATADIR through the installed layout (a binary outside its build tree never reaches
# for the source tree, so nothing else could have served them), that the screenshot shows
# something and that the log went to the state folder, stamped and headed.

fail() { echo "FAIL: $*" >&2; exit 1; }

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool missing (scripts/install-deps)"
  done
}

run_installed() {  # bin datadir work
  local bin="$1" datadir="$2" work="$3"
  local out="$work/run.out"
  mkdir -p "$work"
  env -u TIDECATCH_DATA_DIR XDG_STATE_HOME="$work/state" \
    "$bin" --headless --seconds 2 --seed 3 --data-dir "$work/data" \
    --screenshot "$work/shot.png" >"$out" 2>&1 ||
    fail "$bin did not run: $(tail -5 "$out")"
  grep -qF "tidecatch: assets from $datadir (the installed layout beside the binary)" "$out" ||
    fail "$bin did not take its assets from $datadir: $(grep 'assets' "$out")"
  python3 - "$work/shot.png" <<'PY' || fail "the screenshot of $bin shows nothing"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (960, 540), (width, height)
# A blank or one-coloured picture compresses to almost nothing; the sea does not.
assert len(data) > 100_000, len(data)
PY
  local log="$work/state/tidecatch/tidecatch.log"
  [ -f "$log" ] || fail "no log in the state folder ($log)"
  head -1 "$log" | grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]{12} === tidecatch [0-9.]+ starts: seed 3, data folder .*, renderer offscreen' ||
    fail "the log does not start with the run's header: $(head -1 "$log")"
  grep -vEq '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]{12} ' "$log" && fail "a log line without a time stamp"
  grep -qF "assets from $datadir" "$log" || fail "the log does not name the assets folder"
  return 0
}
