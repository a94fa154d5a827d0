#!/usr/bin/env bash
# Plays the Windows zip's game for real: unpacks it, starts quorvane.exe under Wine on a virtual
# X server of its own, and with real mouse clicks starts a game, makes one check and closes the
# window, reading the screen in between.
#   bash tools/windows-check.sh <quorvane-VERSION-win64.zip> [screenshot.png]
# Checks: the window "Quorvane v1.0" with a client area of 448 x 545 below its menu bar; the menu
# "Partita"; after the check the caption "C o n t r o l l a : 4" (read by OCR) and the board's
# first row holding exactly what the ten slots show; "Chiudi" ends the program with status 0.
# The program's resources (icon, version block, manifest) are checked in the .exe itself.
set -euo pipefail

zip=$(realpath "${1:?usage: bash tools/windows-check.sh <zip> [screenshot.png]}")
shot=${2:-}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/tools/ensure-packages.sh" wine64 fonts-wine xvfb xdotool x11-utils imagemagick \
  tesseract-ocr unzip binutils-mingw-w64-x86-64

# The layout the game draws (see mainwindow/frmmain.cpp), in client coordinates below the menu.
clientW=448 clientH=545
slot0X=26 slot0Y=90     # ImgMy(0)'s picture: TevPanelXP2 (8, 72) + PicMy(0) (16, 16) + 2 px frame
row0X=24 row0Y=176      # the board's first row: TevPanelXP3 (8, 160) + PicCont (16, 16)
cellPitch=40 cell=32
checkX=220 checkY=148   # the middle of cmdControlla (8, 136, 433, 25)

work=$(mktemp -d)
xvfb='' game=''
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  WINEPREFIX=$work/wine /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
grabScreen() { import -display "$DISPLAY" -window root "$1"; }
fail() {
  echo "windows-check: $*" >&2
  if [ -n "$shot" ] && [ -n "$xvfb" ]; then grabScreen "$shot"; fi
  exit 1
}

echo "--- the program's resources"
unzip -q "$zip" -d "$work"
exe=$(find "$work" -name quorvane.exe | head -n1)
[ -n "$exe" ] || fail "no quorvane.exe in $zip"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
resources=$(sed -n '/Resource Directory section/,$p' <<<"$headers")
# Resource types: 3 icon, 14 icon group, 16 version block, 24 manifest.
for type in 000003 00000e 000010 000018; do
  grep -q "^0[0-9a-f]*   Entry: ID: 0x$type" <<<"$resources" || fail "the .exe has no resource of type 0x$type"
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a windowed program"

echo "--- starting the game under Wine"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" displayNumber || fail "Xvfb did not start"
export DISPLAY=:$displayNumber
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver --wait

echo "--- the DLLs: each one needed is in the zip or is Windows' own, and none is spare"
# From the program and its plugins, follow the imports: a DLL beside the program is followed
# further; any other must be a system DLL (an API set name, or one in Wine's system32).
appDir=$(dirname "$exe")
declare -A beside=() reached=()
while read -r f; do beside[${f,,}]=1; done < <(cd "$appDir" && find . -maxdepth 1 -iname '*.dll' -printf '%f\n')
queue=("$exe" "$appDir"/platforms/*.dll "$appDir"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  module=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    name=${dll,,}
    if [ -n "${beside[$name]:-}" ]; then
      [ -n "${reached[$name]:-}" ] || { reached[$name]=1; queue+=("$appDir/$(cd "$appDir" && find . -maxdepth 1 -iname "$dll" -printf '%f')"); }
    elif [[ $name != api-ms-win-* ]] && [ -z "$(find "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$dll")" ]; then
      fail "$(basename "$module") needs $dll, which is neither in the zip nor part of Windows"
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$module" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
for name in "${!beside[@]}"; do
  [ -n "${reached[$name]:-}" ] || fail "$name is in the zip but nothing needs it"
done
echo "${#beside[@]} DLLs beside the program, all needed; plugins: $(cd "$appDir" && find . -mindepth 2 -name '*.dll' -printf '%P ')"

# crop <x> <y> <w> <h> <out>: a piece of the window's client area, below the menu bar.
crop() { convert "$work/screen.png" -crop "$3x$4+$((winX + $1))+$((winY + menuH + $2))" +repage "$5"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }
uniform() { [ "$(convert "$1" -format '%k' info:)" = 1 ]; }
click() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.7; }
# Clicks "Partita" and finds the menu that opens: a new window just below the menu bar.
openMenu() {
  local before after w
  before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
  click $((winX + 20)) $((winY + menuH / 2))
  after=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
  w=$(comm -13 <(echo "$before") <(echo "$after") | head -n1)
  [ -n "$w" ] || fail "clicking 'Partita' opened no menu"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  popX=$X popY=$Y popW=$WIDTH popH=$HEIGHT
}

(cd "$(dirname "$exe")" && exec /usr/lib/wine/wine64 ./quorvane.exe) &
game=$!
win=
for _ in $(seq 150); do
  win=$(xdotool search --onlyvisible --name '^Quorvane v1\.0$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  kill -0 "$game" 2>/dev/null || fail "the game ended before showing its window"
  sleep 0.2
done
[ -n "$win" ] || fail "no window \"Quorvane v1.0\""
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
winX=$X winY=$Y
echo "window \"Quorvane v1.0\": $WIDTH x $HEIGHT at $X,$Y"

# Wine leaves the frame to the window manager (there is none here), so the X window is the
# Windows client area: the menu bar and, below it, the game's 448 x 545.
grabScreen "$work/screen.png"
[ "$WIDTH" = "$clientW" ] || fail "client width $WIDTH, not $clientW"
menuH=$((HEIGHT - clientH))
if [ "$menuH" -lt 15 ] || [ "$menuH" -gt 30 ]; then
  fail "client height $HEIGHT leaves a menu bar of $menuH px"
fi
convert "$work/screen.png" -crop "120x${menuH}+${winX}+${winY}" +repage -scale 400% "$work/menu.png"
menuText=$(tesseract "$work/menu.png" - --psm 7 2>/dev/null | tr -d '[:space:]')
[ "$menuText" = Partita ] || fail "the menu bar reads '$menuText', not 'Partita'"
echo "client area $clientW x $((HEIGHT - menuH)) below a $menuH px menu bar reading '$menuText'"

# Partita > Inizia: the first item of the menu.
crop "$row0X" "$row0Y" $((cellPitch * 9 + cell)) "$cell" "$work/row-before.png"
openMenu
click $((popX + popW / 2)) $((popY + 12))
click $((winX + checkX)) $((winY + menuH + checkY))
# Away from the button, whose caption changes colour under the mouse.
xdotool mousemove --sync 5 5
sleep 0.5
grabScreen "$work/screen.png"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"

# Inside the button's rounded border, which OCR would read as bars.
crop 14 139 421 19 "$work/caption.png"
caption=$(convert "$work/caption.png" -scale 400% png:- | tesseract - - --psm 7 2>/dev/null \
          | tr -d '[:space:]')
[ "$caption" = Controlla:4 ] || fail "the check button reads '$caption', not 'C o n t r o l l a : 4'"
echo "check button reads '$caption'"

crop "$row0X" "$row0Y" $((cellPitch * 9 + cell)) "$cell" "$work/row-after.png"
differs "$work/row-before.png" "$work/row-after.png" || fail "the board's first row did not change"
for k in $(seq 0 9); do
  crop $((slot0X + cellPitch * k)) "$slot0Y" "$cell" "$cell" "$work/slot.png"
  crop $((row0X + cellPitch * k)) "$row0Y" "$cell" "$cell" "$work/board.png"
  uniform "$work/slot.png" && fail "slot $k shows no symbol"
  differs "$work/slot.png" "$work/board.png" && fail "the board's first row, cell $k, is not what slot $k shows"
done
echo "the board's first row shows the ten slots"

# Partita > Chiudi: the last item, below Inizia, Termina, a line, Option and a line.
openMenu
click $((popX + popW / 2)) $((popY + popH - 12))
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
kill -0 "$game" 2>/dev/null && fail "the game is still running after \"Chiudi\""
status=0
wait "$game" || status=$?
game=
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "\"Chiudi\" ended the game with status 0"
echo "windows check passed: $zip"
