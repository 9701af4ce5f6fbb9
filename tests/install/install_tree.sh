#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, with DESTDIR, and moved elsewhere afterwards:
# each time the installed binary runs headless from where it stands and finds its assets
# through its relative layout alone. Without them it says so and stops, even though the
# source tree it was built from is right here.
# Usage: install_tree.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1" build="$2"
source "$(dirname "$0")/lib/installed.sh"
need appstreamcli desktop-file-validate python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.out" ||
  fail "cmake --install failed: $(tail -5 "$work/install.out")"
id=org.tidecatch.Tidecatch
for f in bin/tidecatch share/tidecatch/image/Fish1.plist share/tidecatch/fonts/Arial.ttf \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/64x64/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
  share/man/man6/tidecatch.6.gz share/doc/tidecatch/LICENSE share/doc/tidecatch/copyright \
  share/doc/tidecatch/README.md; do
  [ -e "$work/prefix/$f" ] || fail "the install lacks $f"
done
[ -x "$work/prefix/bin/tidecatch" ] || fail "bin/tidecatch is not executable"
# Only what a player needs: no tests, benchmarks or build files.
extra=$(cd "$work/prefix" && find . -type f ! -path './share/tidecatch/*' | sort |
  grep -vE "^\./(bin/tidecatch|share/(applications|metainfo|icons|man|doc)/.*)$" || true)
[ -z "$extra" ] || fail "the install holds more than the game: $extra"
# The installed tree as the desktop sees it: the entry, the metadata and the icons agree.
appstreamcli validate-tree --no-net "$work/prefix" >"$work/tree.out" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/tree.out")"
desktop-file-validate "$work/prefix/share/applications/$id.desktop" ||
  fail "the installed desktop entry is not valid"

run_installed "$work/prefix/bin/tidecatch" "$work/prefix/share/tidecatch" "$work/run-prefix"

# A staged install (what packagers do): the binary runs from inside the stage.
DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >/dev/null
run_installed "$work/stage/usr/bin/tidecatch" "$work/stage/usr/share/tidecatch" "$work/run-stage"

# A prefix moved after the install still holds together.
mv "$work/prefix" "$work/moved"
run_installed "$work/moved/bin/tidecatch" "$work/moved/share/tidecatch" "$work/run-moved"

# Without its data folder the installed binary stops with one clear line and exit code 1:
# the source tree's assets beside the build are not a fallback for an installed binary.
rm -rf "$work/moved/share/tidecatch"
set +e
XDG_STATE_HOME="$work/state-none" "$work/moved/bin/tidecatch" --headless --seconds 1 \
  --data-dir "$work/data-none" >"$work/none.out" 2>&1
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "without its assets the installed binary exited $rc"
grep -q "no assets folder (looked in $work/moved/share/tidecatch" "$work/none.out" ||
  fail "no clear line for the missing assets: $(cat "$work/none.out")"
echo "install tree ok"
