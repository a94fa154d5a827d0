#!/usr/bin/env bash
# Click to screen in the real window under Xvfb:  bash bench/feedback.sh BUILD_DIR [checks]
set -euo pipefail
build=${1:?usage: bash bench/feedback.sh BUILD_DIR [checks]}
checks=${2:-200}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
QUORVANE_XVFB_SCREEN=${QUORVANE_XVFB_SCREEN:-2048x1536x24} quorvane_start_xvfb # room for scale 2
"$build/bench/bench_feedback" "$checks"
