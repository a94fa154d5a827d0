#!/usr/bin/env bash
# The real game on the X display in DISPLAY, under its window manager: closing the window ends
# the program with status 0, even when a click on the menu was already queued behind the close.
# The game is stopped while the close and the click are sent, so both wait in its queue.
#   bash tests/desktop/closing.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: bash tests/desktop/closing.sh BUILD_DIR}" && pwd)
game="$build/mainwindow/quorvane"
: "${DISPLAY:?needs an X display with a window manager}"

pid=
wid=
finish() { [ -z "$pid" ] || kill -CONT "$pid" 2>/dev/null || true; [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; }
trap finish EXIT
failed=0

# Starts the game and waits for its window; sets pid, wid (its window), and partitaX/partitaY
# where the menu bar's "Partita" is on the screen.
start_game() {
  "$game" 2>/dev/null &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Quorvane v1\.0$' | head -1) || {
    echo "closing: the game's window never appeared" >&2
    return 1
  }
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  local x y
  x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
  partitaX=$((x + 30))
  partitaY=$((y + 9))
}

# After the game was let go: sets status to its exit status once it ended by itself, or to
# "running" when it was still there 10 s later (and then ends it).
end_status() {
  local tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -eq 200 ]; then
      xdotool key Escape # a menu left open would hold the keyboard: close it, as a player would
    fi
    if [ $tries -gt 220 ]; then
      status=running
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      pid=
      return
    fi
    sleep 0.05
  done
  status=0
  wait "$pid" || status=$?
  pid=
}

check() { # what
  end_status
  if [ "$status" = 0 ]; then
    echo "closing: $1: the program ended, status 0"
  else
    echo "closing: $1: the program did not end as it should ($status)" >&2
    failed=1
  fi
}

# 1. Alt+F4, then a click on "Partita", both queued.
start_game
kill -STOP "$pid"
xdotool key alt+F4
xdotool mousemove "$partitaX" "$partitaY" click 1
kill -CONT "$pid"
check "Alt+F4, then a click on Partita"

# 2. A click on "Chiudi", its last item, in the open menu, then a click on "Partita".
start_game
xdotool mousemove "$partitaX" "$partitaY" click 1
menu=
for _ in $(seq 200); do
  menu=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$wid" | head -1) || true
  [ -z "$menu" ] || break
  sleep 0.05
done
[ -n "$menu" ] || { echo "closing: the menu never opened" >&2; exit 1; }
mx=$(xwininfo -id "$menu" | sed -n 's/^ *Absolute upper-left X: *//p')
my=$(xwininfo -id "$menu" | sed -n 's/^ *Absolute upper-left Y: *//p')
mh=$(xwininfo -id "$menu" | sed -n 's/^ *Height: *//p')
kill -STOP "$pid"
xdotool mousemove $((mx + 40)) $((my + mh - 12)) click 1
xdotool mousemove "$partitaX" "$partitaY" click 1
kill -CONT "$pid"
check "Chiudi, then a click on Partita"

# 3. Nothing queued: Alt+F4 alone.
start_game
xdotool key alt+F4
check "Alt+F4"

exit $failed
