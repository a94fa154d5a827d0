#!/usr/bin/env bash
# Plays one whole game from the keyboard with the real Orca screen reader listening, and checks
# what Orca said: the built binary under its own X server, session bus, accessibility bus,
# window manager and speech server, driven by tests/orca/orca_play.py through xdotool.
#   bash .ci/orca.sh <build-dir>
# Orca speaks through speech-dispatcher and espeak-ng into libao's null device, so the run
# needs no sound card. Starts Xvfb, a session bus (dbus-run-session), openbox,
# at-spi-bus-launcher, speech-dispatcher and Orca, and stops exactly those, by their pids.
# Every wait watches for an event or a line of Orca's log, with a time limit; nothing sleeps
# for luck. QUORVANE_ORCA_KEEP=<dir> keeps Orca's log and the game's output there.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?usage: bash .ci/orca.sh <build-dir>}
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
game="$build/mainwindow/quorvane"
[ -x "$game" ] || { echo "orca: $game is not built" >&2; exit 2; }

# speech-dispatcher-espeak-ng is only recommended by speech-dispatcher, and recommendations
# are not installed here; bsdutils (script) is essential on Debian, listed for other systems.
bash "$top/tools/ensure-packages.sh" xvfb openbox dbus at-spi2-core python3-pyatspi xdotool \
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4 bsdutils

if [ "${QUORVANE_ORCA_INNER:-}" != 1 ]; then
  # shellcheck source=.ci/ownxvfb.sh
  source "$top/.ci/ownxvfb.sh"
  lane_own_xvfb orca 800x700x24
  # A home of our own: Orca's settings, speech-dispatcher's configuration and libao's choice of
  # device are read from it, and nothing of the user's is read or changed.
  mkdir -m 700 "$work/runtime" "$work/home"
  DISPLAY=":$number" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" QUORVANE_ORCA_INNER=1 QUORVANE_ORCA_WORK="$work" \
    dbus-run-session -- bash "${BASH_SOURCE[0]}" "$build"
  exit $?
fi

work=$QUORVANE_ORCA_WORK
pids=()
cleanup() {
  status=$?
  # The player stops the game it started; the servers go in the reverse order of their start.
  local i
  # Orca is script's child, not ours: it is stopped first and waited for by its pid.
  if [ -n "${orca:-}" ] && kill "$orca" 2>/dev/null; then
    until_true 100 bash -c "! kill -0 $orca 2>/dev/null" || kill -9 "$orca" 2>/dev/null || true
  fi
  # script ends with Orca; wait for it rather than stop it mid-copy.
  [ -z "${scripted:-}" ] || wait "$scripted" 2>/dev/null || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  if [ -n "${QUORVANE_ORCA_KEEP:-}" ]; then
    mkdir -p "$QUORVANE_ORCA_KEEP"
    cp -f "$work/orca.log" "$work/game.log" "$QUORVANE_ORCA_KEEP/" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ]; then
    echo "--- Orca said, last:" >&2
    grep -a 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | tail -n 25 >&2 || true
    echo "--- the game said:" >&2
    tail -n 20 "$work/game.log" 2>/dev/null >&2 || true
  fi
}
trap cleanup EXIT

# waits up to $1 tenths of a second for the command after it to succeed
until_true() {
  local tries=$1
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# A window manager (a desktop has one; it hands the game the keyboard) that says when it is up.
ready="$work/openbox-ready"
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
pids+=($!)
until_true 200 test -e "$ready" || { echo "orca: openbox did not start" >&2; exit 1; }

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && { launcher=$candidate; break; }
done
[ -n "$launcher" ] || { echo "orca: at-spi-bus-launcher not found" >&2; exit 1; }
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)

# The speech server of our own: espeak-ng, in Italian, into libao, whose default device here is
# the null one. Started by us (not spawned by Orca) so it is stopped with the rest.
printf 'default_driver=null\nquiet\n' >"$HOME/.libao"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "it"
EOF
speech-dispatcher --run-single --timeout 0 >"$work/speechd.log" 2>&1 &
pids+=($!)
socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
until_true 200 test -S "$socket" || { echo "orca: speech-dispatcher did not start" >&2; exit 1; }

# Orca writes its log through Python's buffered files, which hold back the last lines until
# some kilobytes gather; a terminal gets every line at once. So Orca writes to the terminal
# that script(1) gives it, and script copies each line to the log as it comes.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
mkdir -p "$work/orca-prefs"
# The command writes Orca's own pid first, so Orca is stopped by it, before script.
script --flush --quiet --return --command \
  "echo \$\$ >'$work/orca.pid'; exec orca --disable braille --user-prefs '$work/orca-prefs' \
     --debug-file /dev/tty 2>'$work/orca.err'" "$work/orca.log" >/dev/null </dev/null &
scripted=$!
until_true 200 test -s "$work/orca.pid" || { echo "orca: Orca did not start" >&2; exit 1; }
orca=$(cat "$work/orca.pid")

# Debian's own Python, the one python3-pyatspi is installed for. The player waits for Orca to
# listen, starts the game and stops it when done.
/usr/bin/python3 "$top/tests/orca/orca_play.py" --orca-log "$work/orca.log" \
  --game-log "$work/game.log" "$game"
