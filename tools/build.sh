#!/usr/bin/env bash
# Installs what Quorvane needs on Debian 12, builds it, and starts it or runs its tests.
#   bash tools/build.sh run    build and start the game
#   bash tools/build.sh test   build and run every test
# Environment: QUORVANE_BUILD_DIR (default build), QUORVANE_CMAKE_ARGS (extra cmake options),
# QUORVANE_EXTRA_PACKAGES (more Debian packages to make sure of).
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: bash tools/build.sh run|test" >&2; exit 2 ;;
esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUORVANE_BUILD_DIR:-build}
case "$build" in /*) ;; *) build="$top/$build" ;; esac

# Compiler, build tools, Qt 6 with Svg, the test and benchmark libraries, and the fonts
# nearest to the faces the window is drawn for (Tahoma, Courier, MS Sans Serif).
packages=(g++ make cmake pkgconf qt6-base-dev qt6-svg-dev libxcb1-dev libqt6svg6 libgl-dev
          libgtest-dev libbenchmark-dev fonts-wine fonts-dejavu-core fonts-liberation)
# shellcheck disable=SC2206
packages+=(${QUORVANE_EXTRA_PACKAGES:-})

bash "$top/tools/ensure-packages.sh" "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
# shellcheck disable=SC2086
cmake -S "$top" -B "$build" ${QUORVANE_CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"

if [ "$mode" = run ]; then
  exec "$build/mainwindow/quorvane"
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs"
