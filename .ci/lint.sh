#!/usr/bin/env bash
# Code health: layout (clang-format), static checks (clang-tidy, cppcheck).
#   bash .ci/lint.sh <configured-and-built-build-dir>
# The build dir provides compile_commands.json and the generated moc files clang-tidy reads.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:?usage: lint.sh <build-dir>}

bash tools/ensure-packages.sh clang-format clang-tidy cppcheck

mapfile -t sources < <(git ls-files '*.cpp' '*.h')

echo "--- clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "--- clang-tidy"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
  "$PWD/(rules|skin|controls|accessible|platform|mainwindow|options|resources|tests|bench)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 \
  || { grep -E 'warning:|error:' "$build/clang-tidy.log" || tail -n 40 "$build/clang-tidy.log"; exit 1; }
if grep -qE '(warning|error):' "$build/clang-tidy.log"; then
  grep -E '(warning|error):' "$build/clang-tidy.log"; exit 1
fi

echo "--- cppcheck"
cppcheck --enable=warning,performance,portability --inline-suppr --error-exitcode=1 -q \
  --std=c++20 --library=qt --library=googletest \
  -I rules -I skin -I controls -I accessible -I platform -I mainwindow -I options -I resources -j "$(nproc)" \
  rules skin controls accessible platform mainwindow options resources tests bench

echo "--- scripts that start X servers"
# The X server starter owns the EXIT trap of a script that sources it; a trap of the script's own
# would replace the starter's, and the servers it started would outlive the script.
mapfile -t starters < <(git grep -lE '^[[:space:]]*source .*/xvfb\.sh' -- '*.sh' | grep -v '^bench/xvfb\.sh$')
if [ ${#starters[@]} -gt 0 ] && grep -nE '^[[:space:]]*trap .*EXIT' "${starters[@]}"; then
  echo "these scripts source bench/xvfb.sh: hand cleaning to quorvane_at_exit instead" >&2
  exit 1
fi
echo "code health: clean"
