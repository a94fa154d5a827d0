#!/usr/bin/env bash
# A long evening of whole games in the real window under Xvfb, and the live heap after it.
#   bash bench/evening.sh BUILD_DIR [games] [tolerance KB]    (default 1000 games, 64 KB)
# Fails when the heap after the last game lies more than the tolerance above the one after
# game 10. QUORVANE_EVENING_EVERY=N prints the heap every N games.
set -euo pipefail
build=${1:?usage: bash bench/evening.sh BUILD_DIR [games] [tolerance KB]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
quorvane_start_xvfb
"$build/bench/bench_evening" "${2:-1000}" "${3:-64}"
