#!/usr/bin/env bash
# Start-up of the game against a bare Qt window of the same size, under Xvfb, at display scale 1
# and 2 (QT_SCALE_FACTOR, the bare window at the same scale):
#   bash bench/startup.sh BUILD_DIR [runs] [scales]   (default 30 runs each, scales "1 2")
set -euo pipefail
build=${1:?usage: bash bench/startup.sh BUILD_DIR [runs] [scales]}
runs=${2:-30}
scales=${3:-1 2}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
# Room for the window at scale 2.
QUORVANE_XVFB_SCREEN=2048x1536x24 quorvane_start_xvfb
for scale in $scales; do
  echo "display scale $scale"
  QT_SCALE_FACTOR=$scale "$build/bench/bench_startup" "$build/bench/bench_startup_game" \
    "$build/bench/bench_startup_bare" "$runs"
done
