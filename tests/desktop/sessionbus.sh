#!/usr/bin/env bash
# The real game on the X display in DISPLAY with a session bus that takes the connection and
# never answers (a socket that listens and never reads): the window still comes, without
# accessibility, and the game says so in one line on stderr.
#   bash tests/desktop/sessionbus.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: bash tests/desktop/sessionbus.sh BUILD_DIR}" && pwd)
game="$build/mainwindow/quorvane"
: "${DISPLAY:?needs an X display}"

work=$(mktemp -d)
pid=
bus=
finish() {
  local p
  for p in $pid $bus; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

socket="$work/bus"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(8)
time.sleep(3600)
' "$socket" &
bus=$!
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.05; done
[ -S "$socket" ] || { echo "sessionbus: the silent bus did not start" >&2; exit 1; }

started=$(date +%s%N)
DBUS_SESSION_BUS_ADDRESS="unix:path=$socket" "$game" 2>"$work/err" &
pid=$!
if ! timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Quorvane v1\.0$' >/dev/null; then
  echo "sessionbus: no window 20 s after the start, with a session bus that never answers" >&2
  exit 1
fi
shown=$(( ($(date +%s%N) - started) / 1000000 ))
expected="the session bus at unix:path=$socket does not answer: the game starts without accessibility"
if [ "$(cat "$work/err")" != "$expected" ]; then
  echo "sessionbus: the game said, instead of the one line expected:" >&2
  cat "$work/err" >&2
  exit 1
fi
echo "sessionbus: the window was on screen $shown ms after the start, with the one line said"
