#!/usr/bin/env bash
# shellcheck disable=SC2016 # the scripts below are expanded by the shells they run in
# The CI run's leftover check: it finds what a run leaves running however the program hides
# (a daemon in a session of its own, one with its environment cleared), stops it, and leaves
# alone what the run did not start and what is just finishing.
set -euo pipefail
checker=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.ci" && pwd)/leftovers.py
# A shorter grace than a CI run's, still well over the one second the finishing case takes.
export QUORVANE_LEFTOVER_GRACE=1.8
failed=0

# A run of SCRIPT under the checker, then its check; prints the check's status and its words.
runChecked() { # name script
  python3 "$checker" run "test-$$-$1" bash -c "{ $2
    } </dev/null >/dev/null 2>&1"'
    python3 "$0" check $$ "$QUORVANE_CI_MARK"' "$checker" 2>&1 && echo "status 0" || echo "status $?"
}

# True when the report names a leftover whose whole command line is COMMAND.
named() { sed -nE 's/^leftover: pid [0-9]+: //p' <<<"$1" | grep -qxF -- "$2"; }

expect() { # name wanted-status script [command line the report must name]
  local out
  out=$(runChecked "$1" "$3")
  if ! grep -qx "status $2" <<<"$out" || { [ -n "${4:-}" ] && ! named "$out" "$4"; }; then
    echo "FAIL $1: wanted status $2${4:+ naming '$4'}, got:" >&2
    echo "$out" >&2
    failed=1
  else
    echo "ok   $1"
  fi
}

stillRunning() { pgrep -f -- "$1" >/dev/null; }

# Outside any run: must never be reported.
sleep 303.5 &
outsider=$!
trap 'kill $outsider 2>/dev/null || true' EXIT

expect "nothing left" 0 'sleep 0.1 & wait'
expect "a server stopped but not yet reaped" 0 'sleep 300 & kill $!'
expect "a program finishing within the grace" 0 'setsid sleep 1 &'
expect "a daemon in a session of its own" 1 'setsid bash -c "sleep 301.5 & exit"' "sleep 301.5"
expect "an orphan that cleared its environment" 1 'env -i setsid sh -c "sleep 302.5 & exit"' \
  "sleep 302.5"
expect "a child still running" 1 'sleep 304.5 &' "sleep 304.5"
expect "a grandchild under a parent still running" 1 'bash -c "sleep 305.5 & wait" &' "sleep 305.5"

for left in 301.5 302.5 304.5 305.5; do
  if stillRunning "sleep $left"; then
    echo "FAIL the check did not stop 'sleep $left'" >&2
    failed=1
    pkill -f -- "sleep $left" || true
  fi
done
if ! kill -0 $outsider 2>/dev/null; then
  echo "FAIL the check stopped a program the run did not start" >&2
  failed=1
fi
exit $failed
