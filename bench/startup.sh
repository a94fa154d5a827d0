#!/usr/bin/env bash
# Start-up of the game against a bare Qt window of the same size, under Xvfb:
#   bash bench/startup.sh BUILD_DIR [runs]      (default 30 runs each)
set -euo pipefail
build=${1:?usage: bash bench/startup.sh BUILD_DIR [runs]}
runs=${2:-30}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
quorvane_start_xvfb
"$build/bench/bench_startup" "$build/bench/bench_startup_game" "$build/bench/bench_startup_bare" "$runs"
