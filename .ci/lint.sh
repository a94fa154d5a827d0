#!/usr/bin/env bash
# Code health: layout (clang-format), static checks (clang-tidy, cppcheck).
#   bash .ci/lint.sh <configured-and-built-build-dir>
# The build dir provides compile_commands.json and the generated moc files clang-tidy reads.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:?usage: lint.sh <build-dir>}

need=()
command -v clang-format >/dev/null || need+=(clang-format)
command -v run-clang-tidy >/dev/null || need+=(clang-tidy)
command -v cppcheck >/dev/null || need+=(cppcheck)
if [ ${#need[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h')

echo "--- clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "--- clang-tidy"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
  "$PWD/(rules|skin|mainwindow|options|resources|tests|bench)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 \
  || { grep -E 'warning:|error:' "$build/clang-tidy.log" || tail -n 40 "$build/clang-tidy.log"; exit 1; }
if grep -qE '(warning|error):' "$build/clang-tidy.log"; then
  grep -E '(warning|error):' "$build/clang-tidy.log"; exit 1
fi

echo "--- cppcheck"
cppcheck --enable=warning,performance,portability --inline-suppr --error-exitcode=1 -q \
  --std=c++20 --library=qt --library=googletest \
  -I rules -I skin -I mainwindow -I options -I resources -j "$(nproc)" \
  rules skin mainwindow options resources tests bench

echo "code health: clean"
