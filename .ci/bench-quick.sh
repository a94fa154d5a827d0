#!/usr/bin/env bash
# Quick runs of every benchmark from a Release or RelWithDebInfo build: fails on a crash or a
# broken measurement, never on slowness. The idle check is a real one: no CPU while waiting, and
# so is the pictures' one: no picture of a ratio the screen does not use in memory.
#   bash .ci/bench-quick.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: bash .ci/bench-quick.sh BUILD_DIR}" && pwd)
cd "$(dirname "${BASH_SOURCE[0]}")/.."

step() { printf '\n=== bench: %s ===\n' "$*"; }

step "rules: one check"
"$build/bench/bench_rules" --benchmark_min_time=0.05

step "one check through the window, headless"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_check" 300
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$build/bench/bench_check" 300

step "start-up against a bare window, at scale 1 and 2"
bash bench/startup.sh "$build" 5

step "which pictures are in memory at the first frame, at scales 1 to 3"
bash bench/pictures.sh "$build"

if [ -x "$build/bench/bench_feedback" ]; then
  step "click to screen, at scale 1 and 2"
  bash bench/feedback.sh "$build" 30
  QT_SCALE_FACTOR=2 bash bench/feedback.sh "$build" 30
else
  echo "bench_feedback was not built (it needs libxtst-dev)" >&2
  exit 1
fi

step "an evening of whole games: the live heap stays flat"
bash bench/evening.sh "$build" 300

step "idle"
bash bench/idle.sh "$build" 10
