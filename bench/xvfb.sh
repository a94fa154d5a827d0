# shellcheck shell=bash
# Sourced by the bench scripts and tools/screenshot.sh: makes sure Xvfb is installed, starts one
# on a free display and stops it (by its own pid) when the script exits; quorvane_start_openbox
# adds a window manager on it the same way. Sets DISPLAY and QT_QPA_PLATFORM=xcb.
# QUORVANE_XVFB_SCREEN sets the screen (default 1280x1024x24).
# The starter owns the script's EXIT trap: a script with cleaning of its own hands it to
# quorvane_at_exit, which runs it before the servers stop, and sets no EXIT trap itself.

quorvane_need_packages() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../tools/ensure-packages.sh" "$@"
}

QUORVANE_SERVER_PIDS=()
QUORVANE_EXIT_HOOKS=()

# quorvane_at_exit COMMAND: run COMMAND when the script exits, before the servers stop (the
# programs that use them go first).
quorvane_at_exit() {
  QUORVANE_EXIT_HOOKS=("$1" "${QUORVANE_EXIT_HOOKS[@]}")
  trap quorvane_exit EXIT
}

quorvane_exit() {
  local status=$? hook
  for hook in "${QUORVANE_EXIT_HOOKS[@]}"; do $hook || true; done
  quorvane_stop_servers
  return $status
}

quorvane_stop_servers() {
  local pid
  for pid in "${QUORVANE_SERVER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -z "${QUORVANE_RUNTIME_DIR:-}" ] || rm -rf "$QUORVANE_RUNTIME_DIR"
  return 0
}

# Waits up to 5 s for a server just started (name, pid) until the command says it is ready; fails
# at once if the server has gone.
quorvane_wait_until_ready() {
  local name=$1 pid=$2 tries=0
  shift 2
  until "$@"; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "$name did not start" >&2
      return 1
    fi
    sleep 0.05
  done
}

quorvane_start_xvfb() {
  quorvane_need_packages xvfb
  local n=${QUORVANE_XVFB_DISPLAY:-77}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${QUORVANE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  QUORVANE_XVFB_PID=$!
  # Servers stop in the reverse order of their start: the window manager before the X server.
  QUORVANE_SERVER_PIDS=("$QUORVANE_XVFB_PID" "${QUORVANE_SERVER_PIDS[@]}")
  trap quorvane_exit EXIT
  quorvane_wait_until_ready "Xvfb on :$n" "$QUORVANE_XVFB_PID" test -e "/tmp/.X11-unix/X$n" || return 1
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    QUORVANE_RUNTIME_DIR=$XDG_RUNTIME_DIR
    export XDG_RUNTIME_DIR
  fi
  export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
  quorvane_start_session_bus
}

# A desktop session always has a session bus. Without one, the first program that asks for it
# (Qt does, for its accessibility bridge) has D-Bus launch a bus of its own for the X display,
# and that bus, with the accessibility bus it starts, outlives the script; an address where no
# bus listens instead costs Qt some 60 ms at every start. So the script brings its own, stopped
# with the other servers, and the game and the bare window start as on a desktop.
quorvane_start_session_bus() {
  [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
  quorvane_need_packages dbus
  local started
  started=$(dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1) || {
    echo "could not start a session bus" >&2
    return 1
  }
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$started")
  export DBUS_SESSION_BUS_ADDRESS
  # After the programs that use it, before the X server.
  QUORVANE_SERVER_PIDS=("$(sed -n 2p <<<"$started")" "${QUORVANE_SERVER_PIDS[@]}")
}

# After quorvane_start_xvfb: openbox on that display, as a desktop's frame and title bar.
quorvane_start_openbox() {
  quorvane_need_packages openbox x11-utils
  openbox --sm-disable >/dev/null 2>&1 &
  local pid=$!
  QUORVANE_SERVER_PIDS=("$pid" "${QUORVANE_SERVER_PIDS[@]}")
  # A window manager owns the root window's _NET_SUPPORTING_WM_CHECK once it is ready.
  quorvane_wait_until_ready "openbox on $DISPLAY" "$pid" quorvane_wm_ready
}

quorvane_wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
