#!/usr/bin/env bash
# Runs the generator into a temporary folder and compares everything it writes, byte for
# byte, with the files in the tree: assets/ and the desktop icons (packaging/icons). Art
# changed without regenerating, a file left behind, or output that is no longer
# deterministic all fail here, in one line that names the files. The few files there that
# are written by hand are listed below.
# Usage: committed_output.sh ASSETGEN REPO_DIR
set -euo pipefail
assetgen="$1"
repo="$2"
name="assetgen.committed_output"

out="$(mktemp -d "${TMPDIR:-/tmp}/assetgen-output.XXXXXX")"
trap 'rm -rf "$out"' EXIT
if ! "$assetgen" --out "$out/assets" --icons "$out/icons" --keep "$repo/tools/assetgen/cjk-keep.txt" \
    >"$out/assetgen.log" 2>&1; then
  cat "$out/assetgen.log" >&2
  echo "$name: the generator failed (its output above)" >&2
  exit 1
fi

# The files below a folder, one relative path a line, sorted.
files() { [ -d "$1" ] && (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); true; }

# The files in those trees that are written by hand, not by the generator (patterns).
handwritten=(
  "assets/lang/*/texts.txt"  # the run-time text tables (docs/text-tables.md)
)
is_handwritten() {
  local pattern
  for pattern in "${handwritten[@]}"; do
    [[ "$1" == $pattern ]] && return 0
  done
  return 1
}

differ=()
# compare GENERATED COMMITTED SHOWN_AS
compare() {
  local file
  while IFS= read -r file; do
    if [ ! -e "$2/$file" ]; then
      differ+=("$3/$file (not committed)")
    elif ! cmp -s "$1/$file" "$2/$file"; then
      differ+=("$3/$file")
    fi
  done < <(files "$1")
  while IFS= read -r file; do
    [ -e "$1/$file" ] || is_handwritten "$3/$file" || differ+=("$3/$file (not generated)")
  done < <(files "$2")
}
compare "$out/assets" "$repo/assets" assets
compare "$out/icons" "$repo/packaging/icons" packaging/icons

if [ ${#differ[@]} -ne 0 ]; then
  list="$(printf '%s, ' "${differ[@]}")"
  echo "$name: ${#differ[@]} file(s) differ from what tools/assetgen makes: ${list%, }" \
       "(run scripts/regen-assets and commit the result; the files written by hand are" \
       "listed in tools/assetgen/tests/committed_output.sh)" >&2
  exit 1
fi
echo "$name: assets/ and packaging/icons are what tools/assetgen makes"
