#!/usr/bin/env bash
# Click to screen in the real window under Xvfb:  bash bench/feedback.sh BUILD_DIR [checks]
set -euo pipefail
build=${1:?usage: bash bench/feedback.sh BUILD_DIR [checks]}
checks=${2:-200}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
quorvane_start_xvfb
"$build/bench/bench_feedback" "$checks"
