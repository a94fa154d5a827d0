#!/usr/bin/env bash
# Which of the game's pictures are in memory at its first frame, at each display scale: only the
# block of the ratio the screen uses may be, the other ratios' must stay on disk.
#   bash bench/pictures.sh BUILD_DIR [scales]   (default "1 1.25 1.5 2 3")
# Fails when a block for a ratio the screen does not use has a page in memory.
set -euo pipefail
build=$(cd "${1:?usage: bash bench/pictures.sh BUILD_DIR [scales]}" && pwd)
scales=${2:-1 1.25 1.5 2 3}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/xvfb.sh
source "$here/xvfb.sh"
QUORVANE_XVFB_SCREEN=2048x1536x24 quorvane_start_xvfb
pages=$(mktemp -d)
quorvane_at_exit() { rm -rf "$pages"; }
for scale in $scales; do
  QT_SCALE_FACTOR=$scale QUORVANE_BENCH_PAGES="$pages/$scale" \
    "$build/bench/bench_startup_game" >/dev/null
done
python3 "$here/resident_pictures.py" "$build/bench/bench_startup_game" "$pages" $scales
