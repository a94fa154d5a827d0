#!/usr/bin/env bash
# Real windows under a real window manager: Xvfb and openbox, started here and stopped by pid,
# on a roomy 1024 x 768 screen and a small 640 x 480 one (on the first, the real game closed
# with a click queued behind the close, started with Qt's options, and with a silent session
# bus), and on a 2048 x 2048 one where the frames of scales 2 and 3 are read back from the server.
#   bash .ci/desktop.sh BUILD_DIR   (QUORVANE_SHOTS=DIR keeps screenshots; QUORVANE_DESKTOP_SIZES
#   picks other screen sizes)
set -euo pipefail
build=$(cd "${1:?usage: bash .ci/desktop.sh BUILD_DIR}" && pwd)
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/ensure-packages.sh xvfb openbox x11-utils xdotool imagemagick python3

work=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT

# Starts Xvfb on a display of its own choosing and openbox on it; sets DISPLAY.
start_desktop() {
  local size=$1 fifo="$work/display-$1"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pids+=($!)
  local n
  read -r -t 10 n <"$fifo" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$n"
  HOME="$work" openbox --sm-disable >"$work/openbox-$size.log" 2>&1 &
  pids+=($!)
  local tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then echo "openbox did not start on $DISPLAY" >&2; return 1; fi
    sleep 0.05
  done
}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for size in ${QUORVANE_DESKTOP_SIZES:-1024x768 640x480}; do
  printf -- '--- %s under openbox ---\n' "$size"
  start_desktop "$size"
  QT_QPA_PLATFORM=xcb "$build/tests/desktop/test_desktop"
  if [ -z "${gameDone:-}" ]; then
    # The real game closed with a click queued behind the close, started with Qt's options,
    # and started with a session bus that never answers.
    QT_QPA_PLATFORM=xcb bash tests/desktop/closing.sh "$build"
    QT_QPA_PLATFORM=xcb bash tests/desktop/commandline.sh "$build"
    QT_QPA_PLATFORM=xcb bash tests/desktop/sessionbus.sh "$build"
    gameDone=1
  fi
done

# The frames of a dense screen, read back from the server, on a screen with room for the window
# at scale 3.
printf -- '--- frames at scales 2 and 3 under openbox ---\n'
start_desktop 2048x2048
for scale in 2 3; do
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$build/tests/desktop/test_screenframes"
done
