#!/usr/bin/env bash
# Runs the widget tests and a shorter random play under valgrind's memcheck.
#   bash .ci/memcheck.sh <debug-build-dir>
# The build dir must be a plain Debug build (no sanitizers). The script builds the tests it
# runs, then runs them MEMCHECK_JOBS at a time (default: the number of cores); any memcheck
# error or definite leak fails the run. Logs go to <build-dir>/memcheck/<test>.log.
# Environment: MEMCHECK_JOBS, MEMCHECK_RANDOM_EVENTS (events of the random play, default 6000).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?usage: bash .ci/memcheck.sh <debug-build-dir>}
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
[ -f "$build/CMakeCache.txt" ] || { echo "memcheck: $build is not a configured build dir" >&2; exit 2; }
if grep -q '^QUORVANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "memcheck: $build is a sanitizer build; valgrind needs a plain one" >&2; exit 2
fi

bash "$top/tools/ensure-packages.sh" valgrind python3

# Every CTest test labelled `widget` (quorvane_add_qt_test in tests/CMakeLists.txt gives Qt tests
# that label), one line each: its name, the environment CTest gives it (a test may ask for
# another platform set-up or scale), "--" and its command, quoted for xargs; those also labelled
# `stress` first, as they run longest. A test whose program is not built yet has no command in
# CTest's listing: it is listed by name alone, so the names can be built first.
list_widget_tests() {
  ctest --test-dir "$build" -L widget --show-only=json-v1 | python3 -c '
import json, shlex, sys
tests = json.load(sys.stdin)["tests"]
def prop(t, name):
    for p in t.get("properties", []):
        if p["name"] == name:
            return p["value"]
    return []
tests.sort(key=lambda t: ("stress" not in prop(t, "LABELS"), t["name"]))
for t in tests:
    if "command" not in t:
        print(shlex.quote(t["name"]))
        continue
    print(" ".join(shlex.quote(w) for w in [t["name"], *prop(t, "ENVIRONMENT"), "--", *t["command"]]))
'
}
mapfile -t tests < <(list_widget_tests)
[ ${#tests[@]} -gt 0 ] || { echo "memcheck: no test labelled widget in $build" >&2; exit 2; }
# The programs to build: a test's own, or the target of its name while it has none yet. A test
# that runs another test's program (the same checks at another scale) has no target of its
# name; its program is built for that other test.
targets=()
for t in "${tests[@]}"; do
  name=${t%% *}
  if [[ "$t" == *" -- "* ]]; then
    program=${t#* -- }
    targets+=("$(basename "${program%% *}")")
  elif find "$build" -maxdepth 5 -type d -path "*/CMakeFiles/$name.dir" | grep -q .; then
    targets+=("$name")
  fi
done
echo "memcheck: ${#tests[@]} widget tests: ${targets[*]}"
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
mapfile -t tests < <(list_widget_tests)
for t in "${tests[@]}"; do
  [[ "$t" == *" -- "* ]] || { echo "memcheck: CTest has no command for ${t%% *}" >&2; exit 2; }
done

logs="$build/memcheck"
rm -rf "$logs"
mkdir -p "$logs"

export QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=1
export QUORVANE_RANDOM_EVENTS=${MEMCHECK_RANDOM_EVENTS:-6000}
# Qt Test's watchdog would stop a slow test function; valgrind makes every one slow.
export QTEST_FUNCTION_TIMEOUT=1800000
export MEMCHECK_SUPP="$top/.ci/valgrind.supp" MEMCHECK_LOGS="$logs"

run_one() {
  local name=$1
  shift
  local assigns=()
  while [ "$1" != -- ]; do assigns+=("$1"); shift; done
  shift
  local start=$SECONDS
  if env "${assigns[@]}" valgrind --tool=memcheck --error-exitcode=1 \
       --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
       --suppressions="$MEMCHECK_SUPP" --gen-suppressions=all --num-callers=30 \
       --log-file="$MEMCHECK_LOGS/$name.valgrind" \
       "$@" >"$MEMCHECK_LOGS/$name.log" 2>&1; then
    echo "memcheck: $name passed ($((SECONDS - start)) s)"
  else
    echo "memcheck: $name FAILED ($((SECONDS - start)) s); see $MEMCHECK_LOGS/$name.valgrind" >&2
    grep -m 20 -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and|Argument|.* definitely lost in)' \
      "$MEMCHECK_LOGS/$name.valgrind" >&2 || tail -n 20 "$MEMCHECK_LOGS/$name.log" >&2
    return 1
  fi
}
export -f run_one

start=$SECONDS
status=0
printf '%s\n' "${tests[@]}" | xargs -P "${MEMCHECK_JOBS:-$(nproc)}" -L 1 bash -c 'run_one "$@"' _ \
  || status=1
echo "memcheck: all done in $((SECONDS - start)) s"
exit $status
