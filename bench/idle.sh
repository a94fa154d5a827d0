#!/usr/bin/env bash
# Idle cost under Xvfb: the game must use no CPU while it waits for the player.
#   bash bench/idle.sh BUILD_DIR [seconds]      (default 10)
# Watches two processes: the game itself right after start-up, and the real main window after
# a round of real clicks on the check button (bench_feedback --idle, which also counts the live
# timers). Fails when either one's CPU time (utime + stime) grows by more than two clock ticks.
set -euo pipefail
build=${1:?usage: bash bench/idle.sh BUILD_DIR [seconds]}
seconds=${2:-10}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
quorvane_need_packages xdotool
quorvane_start_xvfb

allowedTicks=2
failed=0
pids=()
# shellcheck disable=SC2317 # run by the starter at exit
stopPrograms() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
}
quorvane_at_exit stopPrograms # before the X server and the session bus, which the starter stops

# utime + stime of a process in clock ticks; the fields after the command name's ')'.
cpuTicks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $(( ${12} + ${13} ))
}

watchIdle() { # name pid
  local before after
  sleep 1 # let start-up's last events settle
  kill -0 "$2" 2>/dev/null || { echo "idle: $1 is not running" >&2; failed=1; return; }
  before=$(cpuTicks "$2")
  sleep "$seconds"
  kill -0 "$2" 2>/dev/null || { echo "idle: $1 died while idle" >&2; failed=1; return; }
  after=$(cpuTicks "$2")
  echo "idle: $1: CPU $before -> $after ticks over ${seconds} s ($(getconf CLK_TCK) ticks/s)"
  if [ $((after - before)) -gt $allowedTicks ]; then
    echo "idle: $1 used CPU while idle" >&2
    failed=1
  fi
}

# 1. The game as shipped, after its window is on the screen.
"$build/mainwindow/quorvane" >/dev/null 2>&1 &
game=$!
pids+=("$game")
if ! timeout 20 xdotool search --sync --onlyvisible --name '^Quorvane v1\.0$' >/dev/null; then
  echo "idle: the game's window never appeared" >&2
  exit 1
fi
watchIdle "game after start-up" "$game"

# 2. The main window after real clicks, in play between two checks.
out=$(mktemp)
"$build/bench/bench_feedback" 20 --idle >"$out" 2>/dev/null &
host=$!
pids+=("$host")
for _ in $(seq 400); do
  grep -q '^idle timers=' "$out" && break
  kill -0 "$host" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q '^idle timers=' "$out"; then
  echo "idle: the clicks before idling failed" >&2
  cat "$out" >&2
  exit 1
fi
echo "idle: after 20 checks: $(sed -n 's/^idle timers=//p' "$out") live timers"
watchIdle "game between checks" "$host"
rm -f "$out"
exit $failed
