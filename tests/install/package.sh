#!/usr/bin/env bash
# The Debian package, built by CPack from this build tree as scripts/package does it: its
# dependencies are computed, it holds the game and its desktop files under /usr, and its
# binary, unpacked with dpkg-deb -x into a temporary root, runs headless from there on the
# relative install layout alone.
# Usage: package.sh CPACK BUILD_DIR
set -euo pipefail
cpack="$1" build="$2"
source "$(dirname "$0")/lib/installed.sh"
need dpkg-deb dpkg-shlibdeps python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.out" 2>&1 ||
  fail "cpack failed: $(tail -5 "$work/cpack.out")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb="${debs[0]}"

dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I cannot read the package"
for field in "Package: tidecatch" "Section: games" "Architecture: "; do
  grep -q "^ $field" "$work/info" || fail "the package lacks '$field': $(cat "$work/info")"
done
# Dependencies come from the binary's libraries (dpkg-shlibdeps), with versions.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
  libsqlite3-0 libfontconfig1 libc6; do
  grep -Eq "(^|, )$lib \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
id=org.tidecatch.Tidecatch
for f in ./usr/bin/tidecatch ./usr/share/tidecatch/image/Fish1.plist \
  ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/man/man6/tidecatch.6.gz \
  ./usr/share/doc/tidecatch/copyright; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done

dpkg-deb -x "$deb" "$work/root"
run_installed "$work/root/usr/bin/tidecatch" "$work/root/usr/share/tidecatch" "$work/run"
echo "package ok: $(basename "$deb")"
