#!/usr/bin/env bash
# Builds Quorvane for 64-bit Windows on Debian 12 from Debian's own packages, and packs the zip
# a Windows player unpacks and starts:
#   bash tools/windows-build.sh          everything below, in order
#   bash tools/windows-build.sh qt       only the Windows Qt (built once, then reused)
#   bash tools/windows-build.sh game     cross-build the game and its tests, pack the zip
#   bash tools/windows-build.sh test     run the tests under Wine
#   bash tools/windows-build.sh check    start the zip's game under Wine on its own Xvfb and
#                                        play one check by real clicks
#   bash tools/windows-build.sh rules    only the game rules and their tests, cross-built and
#                                        run under Wine: no Qt needed, quick enough for CI
# Environment: QUORVANE_WINDOWS_CACHE (where the Windows Qt is kept; default
# ~/.cache/quorvane-windows), QUORVANE_WINDOWS_BUILD (default build-win64), QUORVANE_WINDOWS_JOBS
# (parallel jobs; default all cores).
#
# Debian has no Qt for Windows, so qtbase is built from Debian's own source package with the
# MinGW-w64 compilers; its build-time tools (moc, uic, rcc) are the build machine's, from
# qt6-base-dev. There is no Qt Svg for Windows: the art tool runs on the build machine, from a
# host build of it, and the Windows game embeds what it painted.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/debian-source.sh
source "$top/tools/debian-source.sh"
cache=${QUORVANE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-windows}
build=${QUORVANE_WINDOWS_BUILD:-build-win64}
case "$build" in /*) ;; *) build="$top/$build" ;; esac
jobs=${QUORVANE_WINDOWS_JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain=$top/cmake/mingw-w64-x86_64.cmake
triple=x86_64-w64-mingw32

say() { printf '\n=== %s ===\n' "$*"; }

mode=${1:-all}
# The rules need only the cross compiler, googletest's sources and Wine. For the game, the host
# tools must be the very Qt the Windows one is built from. The real-run check installs what it
# needs itself.
packages=(cmake ninja-build libgtest-dev g++-mingw-w64-x86-64-posix wine64)
if [ "$mode" != rules ]; then
  packages+=(g++ pkgconf dpkg-dev qt6-base-dev qt6-svg-dev libgl-dev fonts-wine fonts-dejavu-core
             zip)
fi
bash "$top/tools/ensure-packages.sh" "${packages[@]}"

qtVersion=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo none)
# What Windows needs of Qt: Core, Gui and Widgets with the windows platform and style. Debian's
# source leaves out the wintab headers (no tablet events); OpenGL is not needed and Direct2D is
# kept (without it the windows platform plugin does not link).
qtFlags=(-DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
         -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
         -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_system_zlib=OFF
         -DFEATURE_zstd=OFF -DFEATURE_tabletevent=OFF)
qtKey=$( (echo "$qtVersion"; printf '%s\n' "${qtFlags[@]}"; cat "$toolchain") | sha256sum | cut -c1-12)
qtPrefix=$cache/qtbase-${qtVersion//[^A-Za-z0-9.]/_}-$qtKey

buildQt() {
  if [ -f "$qtPrefix/.complete" ]; then
    echo "Windows Qt $qtVersion: reusing $qtPrefix"
    return
  fi
  say "Windows Qt $qtVersion: fetching Debian's source"
  local work=$cache/work-$qtKey
  rm -rf "$work" "$qtPrefix"
  quorvane_fetch_debian_source "$work" "qt6-base=$qtVersion"
  local src
  src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)

  say "Windows Qt $qtVersion: building with $jobs jobs"
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qtPrefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qtFlags[@]}"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build"
  touch "$qtPrefix/.complete"
  rm -rf "$work"
}

# The MinGW runtime DLLs every program of the cross build needs beside it.
gccDir=$(dirname "$("$triple-g++-posix" -print-libgcc-file-name)")
runtimeDlls=("$gccDir/libstdc++-6.dll" "$gccDir/libgcc_s_seh-1.dll"
             "/usr/$triple/lib/libwinpthread-1.dll")
winePrefix=$build/wine
emulatorArgs() { # <dll folders...>: the CTest emulator running Windows programs under Wine
  local IFS=:
  echo "$top/tools/wine-run.sh;$winePrefix;$*"
}

# googletest for Windows: Debian's libgtest-dev ships its sources, which need no Qt.
buildGoogletest() {
  if [ -f "$build/googletest/.complete" ]; then return; fi
  say "googletest for Windows"
  cmake -S /usr/src/googletest -B "$build/googletest/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$build/googletest" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
  cmake --build "$build/googletest/build" -j "$jobs"
  cmake --install "$build/googletest/build"
  touch "$build/googletest/.complete"
}

# A Wine prefix of the build's own, made before the tests run side by side in it.
makeWinePrefix() {
  if [ -f "$winePrefix/system.reg" ]; then return; fi
  say "Wine prefix"
  WINEPREFIX=$winePrefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= \
    /usr/lib/wine/wine64 wineboot --init
  WINEPREFIX=$winePrefix /usr/lib/wine/wineserver --wait
}

# pkg-config knows nothing of cross builds: for them it looks only into the MinGW sysroot, so
# that no Linux library (xcb, fontconfig) is taken for a Windows one. (Kept out of the toolchain
# file, whose text keys the Windows Qt.)
cross() { PKG_CONFIG_LIBDIR=/usr/$triple/lib/pkgconfig PKG_CONFIG_PATH='' "$@"; }

# Release at -O2, as the Linux builds optimise: GCC 12 at -O3 warns falsely of overlapping copies
# inside std::string's operator+ (GCC bug 105651), and warnings are errors here.
release=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

# Wine's server and the services it starts outlive the program that started them and hold that
# program's output open, so CTest (and the build, which lists the tests by running them) would
# wait for them long after the test is over. They are started here first, away from any test's
# output, and stopped when the script ends.
wineRunning=
startWine() {
  makeWinePrefix
  [ -z "$wineRunning" ] || return 0
  WINEPREFIX=$winePrefix /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
  WINEPREFIX=$winePrefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= \
    /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
  wineRunning=1
  trap 'WINEPREFIX=$winePrefix /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
}

version=$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
zipName=quorvane-$version-win64
zipFile=$build/$zipName.zip

buildGame() {
  [ -f "$qtPrefix/.complete" ] || buildQt
  buildGoogletest

  say "the art tool, for this machine"
  cmake -S "$top" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build/host" -j "$jobs" --target quorvane_arttool

  say "the game for Windows (warnings are errors)"
  cross cmake -S "$top" -B "$build/game" -G Ninja "${release[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$qtPrefix;$build/googletest" \
    -DCMAKE_FIND_ROOT_PATH="$qtPrefix;$build/googletest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQUORVANE_HOST_ARTTOOL="$build/host/resources/quorvane_arttool" \
    -DQUORVANE_WERROR=ON -DQUORVANE_BUILD_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(emulatorArgs "$qtPrefix/bin" "$gccDir" "/usr/$triple/lib")"
  startWine
  cross cmake --build "$build/game" -j "$jobs"

  say "packing $zipName.zip"
  # The layout windeployqt gives: the program and its DLLs side by side, the plugins in their
  # folders beside them (Qt looks there first). The style plugin is the Vista style Qt picks
  # on Windows; the plain windows style is built into Qt6Widgets.
  local stage=$build/zip/$zipName
  rm -rf "$build/zip"
  mkdir -p "$stage/platforms" "$stage/styles"
  # Qt gathers the programs of a Windows build in the top build folder, beside their DLLs.
  cp "$build/game/quorvane.exe" "$stage/"
  cp "$qtPrefix"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
  cp "$qtPrefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
  cp "$qtPrefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
  cp "${runtimeDlls[@]}" "$stage/"
  cp "$top/LICENSE" "$stage/LICENSE.txt"
  find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec "$triple-strip" --strip-unneeded {} +
  (cd "$build/zip" && rm -f "$zipFile" && zip -q -r -X "$zipFile" "$zipName")
  ls -l "$zipFile"
}

buildRules() {
  buildGoogletest
  say "the game rules for Windows (warnings are errors)"
  cross cmake -S "$top" -B "$build/rules" -G Ninja "${release[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$build/googletest" -DCMAKE_FIND_ROOT_PATH="$build/googletest" \
    -DQUORVANE_RULES_ONLY=ON -DQUORVANE_WERROR=ON -DQUORVANE_BUILD_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(emulatorArgs "$gccDir" "/usr/$triple/lib")"
  startWine # the tests are listed by running them, while building
  cross cmake --build "$build/rules" -j "$jobs"
  say "the rules' tests under Wine"
  ctest --test-dir "$build/rules" --output-on-failure -j "$jobs"
}

runTests() {
  say "tests under Wine"
  startWine
  ctest --test-dir "$build/game" --output-on-failure -j "$jobs"
}

case "$mode" in
  qt) buildQt ;;
  rules) buildRules ;;
  game) buildGame ;;
  test) runTests ;;
  check) bash "$top/tools/windows-check.sh" "$zipFile" ;;
  all) buildQt; buildGame; runTests; bash "$top/tools/windows-check.sh" "$zipFile" ;;
  *) echo "usage: bash tools/windows-build.sh [qt|game|test|check|rules]" >&2; exit 2 ;;
esac
