# shellcheck shell=bash
# Sourced by the lanes that run inside a session bus of their own (.ci/atspi.sh, .ci/orca.sh):
#   lane_own_xvfb NAME SCREEN
# starts an Xvfb on a free display (the server picks the number and writes it to a pipe), stops
# it and removes the lane's work folder when the script exits, and sets `work` (that folder)
# and `number` (the display). Fails when the server does not start within 20 s.
lane_own_xvfb() {
  local name=$1 screen=$2
  work=$(mktemp -d)
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  lane_xvfb=$!
  trap 'kill "$lane_xvfb" 2>/dev/null || true; wait "$lane_xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
  # shellcheck disable=SC2034 # read by the lane that sourced this
  read -r -t 20 number <"$work/display" || { echo "$name: Xvfb did not start" >&2; return 1; }
}
