#!/usr/bin/env bash
# The game on Wayland: a weston compositor with its headless backend, started here and stopped
# by its pid (it ends the helpers and the XWayland server it started itself). A whole game is played on Qt's Wayland platform,
# then again through XWayland with the Qt Wayland plugin taken away, as on a system without
# qt6-wayland; the game binary itself is started both ways too.
#   bash .ci/wayland.sh BUILD_DIR   (QUORVANE_SHOTS=DIR keeps screenshots of the title bars)
set -euo pipefail
build=$(cd "${1:?usage: bash .ci/wayland.sh BUILD_DIR}" && pwd)
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/ensure-packages.sh weston qt6-wayland xwayland x11-utils

work=$(mktemp -d)
weston_pid=
game_pid=
stop() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="quorvane-$$"
# Screenshots need weston to paint (pixman) and to let weston-screenshooter in (--debug).
shots=()
[ -z "${QUORVANE_SHOTS:-}" ] || shots=(--use-pixman --debug)
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
  --xwayland --width=1024 --height=768 "${shots[@]}" >"$work/weston.log" 2>&1 &
weston_pid=$!
tries=0
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
    cat "$work/weston.log" >&2; echo "weston did not start" >&2; exit 1
  fi
  sleep 0.05
done
unset DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH
export WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland

# Starts the game binary given, sees it still running after a moment (and, when a check command
# is given, passing it), then stops it.
smoke() {
  local binary=$1; shift
  "$binary" >"$work/game.log" 2>&1 &
  game_pid=$!
  local tries=0 ok=
  while [ $tries -lt 100 ]; do
    kill -0 "$game_pid" 2>/dev/null || break
    if [ $# -eq 0 ] || "$@" >/dev/null 2>&1; then ok=1; [ $tries -ge 20 ] && break; fi
    tries=$((tries + 1)); sleep 0.05
  done
  if [ -z "$ok" ] || ! kill -0 "$game_pid" 2>/dev/null; then
    cat "$work/game.log" >&2; echo "the game did not come up" >&2; exit 1
  fi
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=
}

echo "--- native Wayland (qt6-wayland)"
QUORVANE_EXPECT_PLATFORM=wayland "$build/tests/desktop/test_wholegame"
# Title bars as designed where the compositor leaves them to the game: no maximise button.
"$build/tests/desktop/test_waylandtitlebars"
# Also where nothing says "wayland" but the socket: the game must not try X11 alone.
XDG_SESSION_TYPE='' smoke "$build/mainwindow/quorvane"

echo "--- XWayland, without the Qt Wayland plugin"
# Copies of the binaries whose qt.conf points at Qt's plugins less the Wayland platforms.
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
mkdir -p "$work/plugins/platforms" "$work/bin"
for dir in "$plugins"/*; do
  [ "$(basename "$dir")" = platforms ] || ln -s "$dir" "$work/plugins/"
done
ln -s "$plugins/platforms/libqxcb.so" "$work/plugins/platforms/"
cp "$build/tests/desktop/test_wholegame" "$build/mainwindow/quorvane" "$work/bin/"
printf '[Paths]\nPlugins = %s\n' "$work/plugins" >"$work/bin/qt.conf"
tries=0
until display=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$'); do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then cat "$work/weston.log" >&2; echo "no XWayland" >&2; exit 1; fi
  sleep 0.05
done
export DISPLAY="$display"
QUORVANE_EXPECT_PLATFORM=xcb "$work/bin/test_wholegame"
smoke "$work/bin/quorvane" sh -c 'xwininfo -root -tree | grep -q "Quorvane v1.0"'
echo "wayland: clean"
