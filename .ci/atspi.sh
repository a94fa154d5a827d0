#!/usr/bin/env bash
# Plays the real game as a screen reader sees it: the built binary under its own X server,
# its own D-Bus session and its own AT-SPI bus, driven by tests/atspi/screenreader_play.py
# through accessibility actions and key presses only; then starts it again at display scale 2
# and has tests/atspi/places_at_scale.py check every place it reports against the screen.
#   bash .ci/atspi.sh <build-dir>
# Starts Xvfb, a session bus (dbus-run-session), openbox and at-spi-bus-launcher, and stops
# exactly those when done. Every wait polls with a time limit; nothing sleeps for luck.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?usage: bash .ci/atspi.sh <build-dir>}
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
game="$build/mainwindow/quorvane"
[ -x "$game" ] || { echo "atspi: $game is not built" >&2; exit 2; }

bash "$top/tools/ensure-packages.sh" xvfb openbox dbus at-spi2-core python3-pyatspi \
  imagemagick xdotool x11-utils

if [ "${QUORVANE_ATSPI_INNER:-}" != 1 ]; then
  # A display of our own.
  # shellcheck source=.ci/ownxvfb.sh
  source "$top/.ci/ownxvfb.sh"
  lane_own_xvfb atspi 1280x1280x24
  # A session bus of our own for the run; dbus-run-session stops it when the run ends. The
  # accessibility bus and the game keep their sockets in a runtime folder of our own.
  mkdir -m 700 "$work/runtime"
  DISPLAY=":$number" XDG_RUNTIME_DIR="$work/runtime" QUORVANE_ATSPI_INNER=1 \
    dbus-run-session -- bash "${BASH_SOURCE[0]}" "$build"
  exit $?
fi

# Inside our own session bus: a window manager (a desktop has one; it hands the game the
# keyboard), the accessibility bus, then the game.
ready=$(mktemp -u)
openbox --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 200); do [ -e "$ready" ] && break; sleep 0.05; done
[ -e "$ready" ] || { echo "atspi: openbox did not start" >&2; kill "$wm"; exit 1; }
rm -f "$ready"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && { launcher=$candidate; break; }
done
[ -n "$launcher" ] || { echo "atspi: at-spi-bus-launcher not found" >&2; exit 1; }
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
player=
log=$(mktemp)
cleanup() {
  status=$?
  # The player stops the game it started, also when stopped itself.
  if [ -n "$player" ]; then kill "$player" 2>/dev/null || true; fi
  kill "$bus" "$wm" 2>/dev/null || true
  wait 2>/dev/null || true
  [ "$status" -eq 0 ] || { echo "--- the game said:" >&2; tail -n 30 "$log" >&2; }
  rm -f "$log"
}
trap cleanup EXIT

# Qt's bridge and pyatspi both ask the session bus where the accessibility bus is.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0
# Debian's own Python, the one python3-pyatspi is installed for. It starts the game itself, once
# the accessibility registry knows what it listens to: the game's bridge asks only when it joins.
/usr/bin/python3 "$top/tests/atspi/screenreader_play.py" --log "$log" "$game" &
player=$!
wait "$player"
# The window at scale 2 (room on the screen for it and its frame).
QT_SCALE_FACTOR=2 /usr/bin/python3 "$top/tests/atspi/places_at_scale.py" --log "$log" "$game" &
player=$!
wait "$player"
