# Sourced by the bench scripts: makes sure Xvfb is installed, starts one on a free display and
# stops it (by its own pid) when the script exits. Sets DISPLAY and QT_QPA_PLATFORM=xcb.

quorvane_need_packages() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../tools/ensure-packages.sh" "$@"
}

quorvane_start_xvfb() {
  quorvane_need_packages xvfb
  local n=${QUORVANE_XVFB_DISPLAY:-77}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  QUORVANE_XVFB_PID=$!
  trap 'kill "$QUORVANE_XVFB_PID" 2>/dev/null; wait "$QUORVANE_XVFB_PID" 2>/dev/null' EXIT
  local tries=0
  until [ -e "/tmp/.X11-unix/X$n" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$QUORVANE_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start on :$n" >&2
      return 1
    fi
    sleep 0.05
  done
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
  fi
  export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
}
