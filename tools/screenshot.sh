#!/usr/bin/env bash
# Takes a screenshot of the real game window under a virtual X server.
#   bash tools/screenshot.sh [build-dir] [out.png] [zoom%]
# Needs xvfb and imagemagick (installed when missing); writes out.png (default quorvane.png)
# with the window at 1x and, beside it, out-zoom.png enlarged (default 300%).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
out=${2:-quorvane.png}
zoom=${3:-300%}

bash "$top/tools/ensure-packages.sh" xvfb imagemagick xdotool

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$game" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$build/mainwindow/quorvane" >/dev/null 2>&1 &
game=$!
# Wait for the window to map, then crop the screenshot to it.
for _ in $(seq 50); do
  win=$(DISPLAY=$display xdotool search --name '^Quorvane v1.0$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "${win:-}" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$win")"
DISPLAY=$display import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
convert "$out" -scale "$zoom" "${out%.png}-zoom.png"
echo "wrote $out and ${out%.png}-zoom.png"
