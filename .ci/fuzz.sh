#!/usr/bin/env bash
# Builds the libFuzzer target of the game rules with clang and fuzzes it for a bounded time.
#   bash .ci/fuzz.sh [build-dir]      (default build-fuzz)
# Environment: FUZZ_SECONDS (default 60), FUZZ_JOBS (parallel fuzzing processes, default 1).
# Fails on any crash, hang, leak or sanitizer report: libFuzzer then exits non-zero and leaves
# the input that did it as crash-*/timeout-*/leak-* in the build dir's fuzz/ folder.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build-fuzz}
case "$build" in /*) ;; *) build="$top/$build" ;; esac
seconds=${FUZZ_SECONDS:-60}

# clang and its fuzzer and sanitizer runtimes.
bash "$top/tools/ensure-packages.sh" clang libclang-rt-14-dev

CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVANE_RULES_ONLY=ON -DQUORVANE_FUZZ=ON -DQUORVANE_BUILD_TESTS=OFF \
  -DQUORVANE_BUILD_BENCH=OFF -DQUORVANE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_rules
fuzzer=$(find "$build" -name fuzz_rules -type f -perm -u+x | head -n 1)
[ -n "$fuzzer" ] || { echo "fuzz: no fuzz_rules binary in $build" >&2; exit 1; }

work="$build/fuzz"
corpus="$work/corpus"
mkdir -p "$corpus"
# The committed seeds (tests/fuzz/seeds, their layout in tests/fuzz/README.md) are read as a second
# corpus; what the fuzzer finds goes to the first, in the work dir.
seeds="$top/tests/fuzz/seeds"

echo "fuzz: $fuzzer for $seconds s, corpus $corpus"
cd "$work"
status=0
jobs=()
# Several jobs run as separate processes, each logging to fuzz-<n>.log in the work dir.
if [ "${FUZZ_JOBS:-1}" -gt 1 ]; then jobs=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS"); fi
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=256 \
  -print_final_stats=1 "${jobs[@]}" "$corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: FAILED (exit $status); inputs that broke it:" >&2
  ls -1 "$work" | grep -E '^(crash|timeout|leak|oom|slow-unit)-' >&2 || true
  exit "$status"
fi
echo "fuzz: no crash in $seconds s; corpus now $(ls -1 "$corpus" | wc -l) inputs"
