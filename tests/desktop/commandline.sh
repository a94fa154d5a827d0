#!/usr/bin/env bash
# The real game on the X display in DISPLAY, started with Qt's own options: none of them
# changes it. Its title is its own and its window is pixel for pixel the one of a plain start
# (a style sheet that squeezes the check button and -reverse, which mirrors the menu bar,
# would both show).
#   bash tests/desktop/commandline.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: bash tests/desktop/commandline.sh BUILD_DIR}" && pwd)
game="$build/mainwindow/quorvane"
: "${DISPLAY:?needs an X display}"

work=$(mktemp -d)
pid=
finish() {
  [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT

# Starts the game with the given arguments, saves its window as $work/NAME.png and its title
# as $work/NAME.title, and ends it.
shoot() { # name, arguments...
  local name=$1
  shift
  "$game" "$@" 2>"$work/$name.err" &
  pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '.' | head -1) || {
    echo "commandline: the game's window never appeared ($name)" >&2
    cat "$work/$name.err" >&2
    return 1
  }
  xdotool mousemove 0 0 # no hover anywhere on the window
  # Drawn: three reads of the window in a row give the same pixels.
  local tries=0 same=0
  import -window "$wid" "$work/$name.png"
  while [ $same -lt 2 ]; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || { echo "commandline: the window never settled ($name)" >&2; return 1; }
    sleep 0.05
    import -window "$wid" "$work/next.png"
    if [ "$(compare -metric AE "$work/$name.png" "$work/next.png" null: 2>&1 || true)" = 0 ]; then
      same=$((same + 1))
    else
      same=0
      mv "$work/next.png" "$work/$name.png"
    fi
  done
  xdotool getwindowname "$wid" >"$work/$name.title"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

printf '#cmdControlla { max-width: 1px }\n' >"$work/sheet.qss"
shoot plain
shoot options -stylesheet "$work/sheet.qss" -qwindowtitle Other -reverse

failed=0
if [ "$(cat "$work/options.title")" != "Quorvane v1.0" ]; then
  echo "commandline: the options renamed the window: $(cat "$work/options.title")" >&2
  failed=1
fi
differ=$(compare -metric AE "$work/plain.png" "$work/options.png" null: 2>&1 || true)
if [ "$differ" != 0 ]; then
  echo "commandline: the window with Qt's options differs from a plain start in $differ pixels" >&2
  [ -z "${QUORVANE_SHOTS:-}" ] || cp "$work/plain.png" "$work/options.png" "$QUORVANE_SHOTS/"
  failed=1
fi
if [ -s "$work/options.err" ]; then
  echo "commandline: the options made the game say:" >&2
  cat "$work/options.err" >&2
  failed=1
fi
[ $failed = 1 ] || echo "commandline: Qt's options changed nothing: same title, same pixels, nothing said"
exit $failed
