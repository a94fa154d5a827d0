#!/usr/bin/env bash
# Plays a whole game of the web build in Debian's Chromium (headless) and in Firefox ESR (on a
# virtual X server of its own), each at page scales 1 and 2, by real input events, reading the
# screen back (tools/web-check.py says what is checked):
#   bash tools/web-check.sh [site folder] [screenshot folder]
# The folder is served on 127.0.0.1 only, by a plain static server.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=$(realpath "${1:-$top/build-web/site}")
shots=${2:-}
bash "$top/tools/ensure-packages.sh" chromium firefox-esr xvfb xdotool imagemagick \
  tesseract-ocr python3 python3-pil
[ -f "$site/index.html" ] || { echo "web-check: no site in $site (bash tools/web-build.sh game)" >&2; exit 1; }

# Debian's python3: Pillow comes from python3-pil.
py=/usr/bin/python3
shotsFor() { [ -z "$shots" ] || echo "--shots=$shots/$1"; }

echo "--- Chromium, page scale 1"
$py "$top/tools/web-check.py" chromium "$site" --scale 1 $(shotsFor chromium-1)
echo "--- Chromium, page scale 2"
$py "$top/tools/web-check.py" chromium "$site" --scale 2 $(shotsFor chromium-2)

# Firefox on an X server of its own, one for each scale.
xvfb=''
finish() { [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }; }
trap finish EXIT
exec {fd}<> <(:)
# The screen is the page: twice as large for the page at scale 2.
for scale in 1 2; do
  Xvfb -displayfd "$fd" -screen 0 $((900 * scale))x$((700 * scale))x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 20 -u "$fd" displayNumber || { echo "web-check: Xvfb did not start" >&2; exit 1; }
  echo "--- Firefox, page scale $scale"
  DISPLAY=:$displayNumber $py "$top/tools/web-check.py" firefox "$site" --scale "$scale" \
    $(shotsFor "firefox-$scale")
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=''
done
echo "web check passed: $site"
