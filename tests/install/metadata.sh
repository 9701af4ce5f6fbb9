#!/usr/bin/env bash
# The desktop entry, the AppStream metadata and the man page: the validators pass, and the
# files agree with each other and with the game (its id, icons, version, options and the
# screenshots the metadata points at, which are committed in packaging/screenshots).
# Usage: metadata.sh TIDECATCH SOURCE_DIR BUILD_DIR
set -euo pipefail
bin="$1" src="$2" build="$3"
source "$(dirname "$0")/lib/installed.sh"
need desktop-file-validate appstreamcli groff python3
id=org.tidecatch.Tidecatch
desktop="$src/packaging/$id.desktop"
metainfo="$build/$id.metainfo.xml"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# Man page: no groff warnings, and every option of --help is documented.
warnings=$(groff -man -Tutf8 -ww -z "$src/packaging/tidecatch.6" 2>&1)
[ -z "$warnings" ] || fail "groff warns about the man page: $warnings"
manual=$(groff -man -Tascii -P-cbou "$src/packaging/tidecatch.6" 2>/dev/null)
for option in $("$bin" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qF -- "$option" <<<"$manual" || fail "the man page does not document $option"
done

screenshot_url=$(sed -n 's/^TIDECATCH_SCREENSHOT_URL:STRING=//p' "$build/CMakeCache.txt")
python3 - "$src" "$metainfo" "$desktop" "$screenshot_url" "$("$bin" --version)" <<'PY'
import configparser, os, re, struct, sys
import xml.etree.ElementTree as ET

src, metainfo, desktop, screenshot_url, version_line = sys.argv[1:]
app_id = "org.tidecatch.Tidecatch"
problems = []

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])

root = ET.parse(metainfo).getroot()
if root.findtext("id") != app_id:
    problems.append(f"metainfo id {root.findtext('id')!r}")
launchable = root.findtext("launchable")
if launchable != os.path.basename(desktop):
    problems.append(f"launchable {launchable!r} is not {os.path.basename(desktop)!r}")

# The newest release is the version the binary says it is, and so is the man page's.
version = version_line.split()[-1]
releases = root.findall("releases/release")
if not releases or releases[0].get("version") != version:
    problems.append(f"newest release {releases[0].get('version') if releases else None!r}, "
                    f"the game is {version!r}")
th = open(os.path.join(src, "packaging/tidecatch.6")).readline()
if f'"Tidecatch {version}"' not in th:
    problems.append(f"the man page says {th.strip()!r}, the game is {version!r}")

# Every screenshot is a committed picture of the game, published under the configured URL.
shots = root.findall("screenshots/screenshot/image")
if not shots:
    problems.append("no screenshots")
for image in shots:
    url = image.text.strip()
    name = url.rsplit("/", 1)[-1]
    if url != f"{screenshot_url}/{name}":
        problems.append(f"screenshot {url} is not under {screenshot_url}")
    path = os.path.join(src, "packaging/screenshots", name)
    if not os.path.isfile(path):
        problems.append(f"screenshot {name} is not committed in packaging/screenshots")
        continue
    size = png_size(path)
    want = (int(image.get("width")), int(image.get("height")))
    if size != want:
        problems.append(f"{name} is {size}, the metadata says {want}")

# The desktop entry names the icon that the icon folders hold, at their sizes.
entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(desktop, encoding="utf-8")
icon = entry["Desktop Entry"]["Icon"]
if icon != app_id:
    problems.append(f"desktop Icon={icon}")
for size in (64, 128, 256):
    path = os.path.join(src, f"packaging/icons/{size}x{size}/apps/{icon}.png")
    if not os.path.isfile(path) or png_size(path) != (size, size):
        problems.append(f"icon {path} missing or not {size}x{size}")
svg = os.path.join(src, f"packaging/icons/scalable/apps/{icon}.svg")
try:
    tree = ET.parse(svg).getroot()
    if not tree.tag.endswith("svg") or not tree.get("viewBox"):
        problems.append("the scalable icon is not an SVG with a viewBox")
    if tree.find(".//{http://www.w3.org/2000/svg}image") is not None:
        problems.append("the scalable icon embeds a raster image")
except (OSError, ET.ParseError) as error:
    problems.append(f"scalable icon: {error}")

if problems:
    print("\n".join("FAIL: " + p for p in problems), file=sys.stderr)
    sys.exit(1)
print(f"metadata ok: {len(shots)} screenshots, version {version}")
PY
