#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine; CTest's emulator for that build.
#   bash tools/wine-run.sh <wine-prefix> <dll-folders> <program.exe> [arguments...]
# <dll-folders> are the Linux folders, colon-separated, that hold the DLLs the program needs
# (the Windows Qt, the MinGW runtime); they go on the program's PATH.
set -euo pipefail

prefix=$1 dllDirs=$2
shift 2

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: the programs are plain Win32, and their installers would ask on a screen.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
winePath=
IFS=: read -r -a dirs <<<"$dllDirs"
for d in "${dirs[@]}"; do winePath+="Z:${d//\//\\};"; done
export WINEPATH=$winePath

# Wine keeps the build machine's QT_* variables from Windows programs (they would name Linux
# plugins and paths); a variable WINEQT_X reaches the program as QT_X. So the tests' own
# settings, such as QT_QPA_PLATFORM=offscreen, are handed on that way.
for name in $(compgen -e); do
  case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done
# With no console window a Qt program logs to the debugger, where no one reads it; the tests'
# output belongs in CTest's log.
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform of Qt for Windows reads its fonts from one folder. It gets the faces
# the tests meet on Linux: Wine's Tahoma, Courier and MS Sans Serif as the game registers them
# (without Wine's Tahoma Bold, whose strokes are hardly heavier than the regular ones, so bold
# is drawn by emboldening, as on Linux), and DejaVu for anything else.
if [ -z "${QT_QPA_FONTDIR:-}" ]; then
  fonts=$prefix/offscreen-fonts
  if [ ! -d "$fonts" ]; then
    mkdir -p "$fonts.new.$$"
    ln -s /usr/share/wine/fonts/{tahoma,courier,ms_sans_serif}.ttf \
          /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts.new.$$/"
    mv -T "$fonts.new.$$" "$fonts" 2>/dev/null || rm -rf "$fonts.new.$$"
  fi
  export WINEQT_QPA_FONTDIR=Z:$fonts
fi

# Wine's server and its desktop process keep copies of a program's output handles for as long as
# they live, which is beyond the program's end: given CTest's pipes, they would make CTest wait
# for the whole Wine session. The program writes to files instead, handed on when it ends.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
