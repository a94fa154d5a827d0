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

bash "$top/tools/ensure-packages.sh" valgrind

# test name, then its path under the build dir
tests=(
  "test_frmmain tests/mainwindow/test_frmmain"
  "test_gameplay tests/mainwindow/test_gameplay"
  "test_optionsflow tests/mainwindow/test_optionsflow"
  "test_accessibility tests/mainwindow/test_accessibility"
  "test_keyboardplay tests/mainwindow/test_keyboardplay"
  "test_picturebox tests/skin/test_picturebox"
  "test_imagebox tests/skin/test_imagebox"
  "test_olecolor tests/skin/test_olecolor"
  "test_commandxp tests/skin/test_commandxp"
  "test_vscrollxp tests/skin/test_vscrollxp"
  "test_tevpanelxp tests/skin/test_tevpanelxp"
  "test_accessiblefactory tests/skin/test_accessiblefactory"
  "test_focusframe tests/skin/test_focusframe"
  "test_frmoption tests/options/test_frmoption"
  "test_randomplay tests/stress/test_randomplay"
)
targets=()
for t in "${tests[@]}"; do targets+=("${t%% *}"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

logs="$build/memcheck"
rm -rf "$logs"
mkdir -p "$logs"

export QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=1
export QUORVANE_RANDOM_EVENTS=${MEMCHECK_RANDOM_EVENTS:-6000}
# Qt Test's watchdog would stop a slow test function; valgrind makes every one slow.
export QTEST_FUNCTION_TIMEOUT=1800000
export MEMCHECK_SUPP="$top/.ci/valgrind.supp" MEMCHECK_LOGS="$logs" MEMCHECK_BUILD="$build"

run_one() {
  local name=$1 path=$2
  local start=$SECONDS
  if valgrind --tool=memcheck --error-exitcode=1 \
       --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
       --suppressions="$MEMCHECK_SUPP" --gen-suppressions=all --num-callers=30 \
       --log-file="$MEMCHECK_LOGS/$name.valgrind" \
       "$MEMCHECK_BUILD/$path" >"$MEMCHECK_LOGS/$name.log" 2>&1; then
    echo "memcheck: $name passed ($((SECONDS - start)) s)"
  else
    echo "memcheck: $name FAILED ($((SECONDS - start)) s); see $MEMCHECK_LOGS/$name.valgrind" >&2
    grep -m 20 -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and|Argument)' \
      "$MEMCHECK_LOGS/$name.valgrind" >&2 || tail -n 20 "$MEMCHECK_LOGS/$name.log" >&2
    return 1
  fi
}
export -f run_one

start=$SECONDS
status=0
# The random play is the longest: start it first.
printf '%s\n' "${tests[@]}" | tac | xargs -P "${MEMCHECK_JOBS:-$(nproc)}" -L 1 bash -c 'run_one "$@"' _ \
  || status=1
echo "memcheck: all done in $((SECONDS - start)) s"
exit $status
