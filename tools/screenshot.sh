#!/usr/bin/env bash
# Takes a screenshot of the real game window under a virtual X server with a window manager.
#   bash tools/screenshot.sh [--scale S] [--dark] [--no-wine-fonts] [build-dir] [out.png] [zoom%]
# --scale S        display scale (QT_SCALE_FACTOR), e.g. 1.5 or 2
# --dark           a dark desktop theme (GTK's Adwaita dark, through Qt's GTK platform theme)
# --no-wine-fonts  as on a desktop without fonts-wine: fontconfig leaves Wine's fonts out
# --only-faces F   a font configuration holding only the dejavu or the liberation faces
# --font-dpi D     a font resolution of D dpi with display scaling off (QT_FONT_DPI), as a
#                  desktop sets Xft.dpi
# --checks N       first play N checks with the mouse (Inizia, then slot k gets symbol k), so
#                  the slots show their marks and crosses and the board its rows
# Needs xvfb, openbox and imagemagick (installed when missing); writes out.png (default
# quorvane.png) with the window and its title bar as the screen shows them and, beside it,
# out-zoom.png enlarged (default 300%).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scale=1 dark=0 nowine=0 checks=0 faces='' fontdpi=
while [ $# -gt 0 ]; do
  case $1 in
    --scale) scale=$2; shift 2 ;;
    --dark) dark=1; shift ;;
    --no-wine-fonts) nowine=1; shift ;;
    --only-faces) faces=$2; shift 2 ;;
    --font-dpi) fontdpi=$2; shift 2 ;;
    --checks) checks=$2; shift 2 ;;
    *) break ;;
  esac
done
build=${1:-$top/build}
out=${2:-quorvane.png}
zoom=${3:-300%}

bash "$top/tools/ensure-packages.sh" imagemagick xdotool x11-utils
# shellcheck source=bench/xvfb.sh
source "$top/bench/xvfb.sh"
# Room for the window at scale 3.
QUORVANE_XVFB_SCREEN=2048x2048x24 quorvane_start_xvfb
quorvane_start_openbox

env=(QT_SCALE_FACTOR="$scale")
if [ "$dark" = 1 ]; then
  bash "$top/tools/ensure-packages.sh" qt6-gtk-platformtheme gnome-themes-extra
  env+=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
fi
[ "$nowine" = 1 ] && env+=(FONTCONFIG_FILE="$top/tests/common/fonts-without-wine.conf")
[ -n "$faces" ] && env+=(FONTCONFIG_FILE="$top/tests/common/fonts-only-$faces.conf")
[ -n "$fontdpi" ] && env+=(QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI="$fontdpi")
env "${env[@]}" "$build/mainwindow/quorvane" >/dev/null 2>&1 &
game=$!
QUORVANE_SERVER_PIDS=("$game" "${QUORVANE_SERVER_PIDS[@]}")
# Wait for the window to map, then crop the screenshot to it.
for _ in $(seq 50); do
  win=$(xdotool search --name '^Quorvane v1.0$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "${win:-}" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.7
# The window with its frame and title bar: the client's place on the screen widened by the
# frame the window manager reports.
info=$(xwininfo -id "$win")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
if [ "$checks" -gt 0 ]; then
  # Clicks in design pixels of the board (below the menu bar), turned into screen pixels.
  menu=$(awk -v h="$h" -v s="$scale" 'BEGIN {print h - int(545 * s + 0.5)}')
  click() {
    xdotool mousemove "$(awk -v x="$x" -v s="$scale" -v p="$1" 'BEGIN {print int(x + p * s)}')" \
      "$(awk -v y="$y" -v m="$2" -v s="$scale" -v p="$3" 'BEGIN {print int(y + m + p * s)}')" \
      click 1
    sleep 0.15
  }
  click 20 "$((menu / 2))" 0 # "Partita"
  xdotool key Down Return     # "Inizia"
  sleep 0.2
  for ((c = 0; c < checks; c++)); do
    k=$((c % 10))
    click $((8 + 16 + 40 * k + 18)) "$menu" $((72 + 16 + 18)) # slot k
    click $((8 + 16 + 40 * k + 18)) "$menu" $((8 + 16 + 18))  # symbol k
    click 224 "$menu" 148                                     # the check button
  done
  sleep 0.3
fi
import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
  +repage "$out"
convert "$out" -scale "$zoom" "${out%.png}-zoom.png"
echo "wrote $out and ${out%.png}-zoom.png"
