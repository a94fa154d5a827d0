#!/usr/bin/env bash
# Builds Quorvane for web browsers (WebAssembly) on Debian 12 from Debian's own packages, and
# writes the folder any static web server can serve:
#   bash tools/web-build.sh          everything below, in order
#   bash tools/web-build.sh qt       only the WebAssembly Qt (built once, then reused)
#   bash tools/web-build.sh game     build the game and write the site folder
#   bash tools/web-build.sh check    serve the folder on 127.0.0.1 and play a whole game in
#                                    Chromium and in Firefox by real input (tools/web-check.sh)
#   bash tools/web-build.sh rules    only the game rules and their tests, built for WebAssembly
#                                    and run under Node.js: no Qt needed, quick enough for CI
# Environment: QUORVANE_WEB_CACHE (where the WebAssembly Qt is kept; default
# ~/.cache/quorvane-web), QUORVANE_WEB_BUILD (default build-web), QUORVANE_WEB_JOBS (parallel
# jobs; default all cores).
#
# Debian has no Qt for WebAssembly, so qtbase is built from Debian's own source package with
# Debian's emscripten; its build-time tools (moc, uic, rcc) are the build machine's, from
# qt6-base-dev. The art tool runs on the build machine (it needs Qt Svg), as for Windows.
#
# The page needs no threads: a Qt with threads needs shared memory between workers, which
# browsers give only to pages served with cross-origin isolation headers, and any static host
# should do.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/debian-source.sh
source "$top/tools/debian-source.sh"
cache=${QUORVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-web}
build=${QUORVANE_WEB_BUILD:-build-web}
case "$build" in /*) ;; *) build="$top/$build" ;; esac
jobs=${QUORVANE_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
site=$build/site

say() { printf '\n=== %s ===\n' "$*"; }

mode=${1:-all}
# The rules need only emscripten, googletest's sources and Node.js. For the game, the host
# tools must be the very Qt the WebAssembly one is built from. The browser check installs what
# it needs itself.
packages=(cmake ninja-build libgtest-dev emscripten nodejs)
if [ "$mode" != rules ]; then
  packages+=(g++ pkgconf dpkg-dev qt6-base-dev qt6-svg-dev libgl-dev fonts-wine fonts-dejavu-core
             brotli zopfli)
fi
[ "$mode" = check ] || bash "$top/tools/ensure-packages.sh" "${packages[@]}"

# Debian's emcc runs parts of itself under Node.js with modules from Debian's node-* packages;
# a Node.js from elsewhere does not look in Debian's module folder unless told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The programs emscripten 3.1.6 writes load their .wasm with fetch() when the runtime has one;
# Node.js 18 and later has one that takes no file names, so the rules' tests run with it off.
node=(node --no-experimental-fetch)

# Qt looks for emscripten through an emsdk's layout: $EMSDK/.emscripten naming the emscripten
# root below $EMSDK, with emcc and the CMake toolchain in it. Debian's emscripten is laid out
# otherwise, so a folder of links gives Qt the layout it looks for.
emsdk=$cache/emsdk
emToolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
makeEmsdk() {
  [ -x "$emsdk/upstream/emscripten/emcc" ] && return
  mkdir -p "$emsdk/upstream/emscripten"
  echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$emsdk/.emscripten"
  ln -sfn /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
  ln -sfn /usr/bin/em++ "$emsdk/upstream/emscripten/em++"
  ln -sfn /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
}
export EMSDK=$emsdk

emVersion=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null | tr -d '"' || echo none)
qtVersion=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo none)
qtPatches=("$top"/tools/web/qtbase-*.patch)
# What the game needs of Qt: Core, Gui and Widgets with the wasm platform, built for size. No
# threads (see above); OpenGL stays, as Qt draws its windows in the page through WebGL. The
# features turned off are ones the game never uses, each a measurable part of the download.
qtFlags=(-DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
         -DCMAKE_BUILD_TYPE=MinSizeRel -DFEATURE_thread=OFF
         -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
         -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
         -DFEATURE_system_zlib=OFF -DFEATURE_zstd=OFF -DFEATURE_system_pcre2=OFF
         -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
         -DFEATURE_system_jpeg=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
         -DFEATURE_system_textmarkdownreader=OFF -DFEATURE_fontconfig=OFF -DFEATURE_glib=OFF
         -DFEATURE_icu=OFF
         -DFEATURE_mimetype_database=OFF -DFEATURE_textodfwriter=OFF
         -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
         -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF)
qtKey=$( (echo "$qtVersion $emVersion"; printf '%s\n' "${qtFlags[@]}"; cat "$emToolchain"
          cat "${qtPatches[@]}" 2>/dev/null) | sha256sum | cut -c1-12)
qtPrefix=$cache/qtbase-${qtVersion//[^A-Za-z0-9.]/_}-$qtKey

buildQt() {
  if [ -f "$qtPrefix/.complete" ]; then
    echo "WebAssembly Qt $qtVersion: reusing $qtPrefix"
    return
  fi
  makeEmsdk
  say "WebAssembly Qt $qtVersion: fetching Debian's source"
  local work=$cache/work-$qtKey
  rm -rf "$work" "$qtPrefix"
  quorvane_fetch_debian_source "$work" "qt6-base=$qtVersion"
  local src patch
  src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  for patch in "${qtPatches[@]}"; do
    [ -f "$patch" ] || continue
    echo "applying $(basename "$patch")"
    patch -d "$src" -p1 --forward <"$patch"
  done

  say "WebAssembly Qt $qtVersion: building with $jobs jobs"
  # No pkg-config: nothing of the build machine's libraries may be taken for the browser's.
  PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH='' \
    cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$emToolchain" -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    -DCMAKE_INSTALL_PREFIX="$qtPrefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qtFlags[@]}"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build"
  touch "$qtPrefix/.complete"
  rm -rf "$work"
}

# The art tool for this machine: the one given (QUORVANE_HOST_ARTTOOL), else a host build of it.
hostArtTool() {
  if [ -n "${QUORVANE_HOST_ARTTOOL:-}" ]; then
    echo "$QUORVANE_HOST_ARTTOOL"
    return
  fi
  say "the art tool, for this machine" >&2
  cmake -S "$top" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build/host" -j "$jobs" --target quorvane_arttool >&2
  echo "$build/host/resources/quorvane_arttool"
}

# precompress <file>: <file>.gz (zopfli: the smallest gzip, which every browser takes) and
# <file>.br beside it, for servers that hand out a precompressed copy when the browser asks.
precompress() {
  zopfli --i5 -c "$1" >"$1.gz"
  brotli -q 11 -f -o "$1.br" "$1"
  cmp -s <(gzip -dc "$1.gz") "$1" && cmp -s <(brotli -dc "$1.br") "$1" \
    || { echo "the compressed copies of $1 do not unpack to it" >&2; return 1; }
}

buildGame() {
  [ -f "$qtPrefix/.complete" ] || buildQt
  makeEmsdk
  local artTool
  artTool=$(hostArtTool)

  say "the game for WebAssembly (warnings are errors)"
  PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH='' \
    cmake -S "$top" -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_TOOLCHAIN_FILE="$qtPrefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emToolchain" \
    -DQUORVANE_HOST_ARTTOOL="$artTool" \
    -DQUORVANE_WERROR=ON -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF
  cmake --build "$build/game" -j "$jobs" --target quorvane

  say "the site folder: $site"
  local out=$build/game/mainwindow
  rm -rf "$site"
  mkdir -p "$site"
  cp "$top/web/index.html" "$site/"
  cp "$out/quorvane.js" "$out/quorvane.wasm" "$out/quorvane.data" "$out/qtloader.js" "$site/"
  cp "$top/LICENSE" "$site/LICENSE.txt"
  "$artTool" png 32 "$top/resources/icons/quorvane.svg" "$site/favicon.png"
  local f
  for f in quorvane.wasm quorvane.js quorvane.data qtloader.js index.html; do
    precompress "$site/$f"
  done
  (cd "$site" && ls -l)
}

# googletest for WebAssembly: Debian's libgtest-dev ships its sources. No threads, as the page
# has none.
buildGoogletest() {
  if [ -f "$build/googletest/.complete" ]; then return; fi
  say "googletest for WebAssembly"
  cmake -S /usr/src/googletest -B "$build/googletest/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$emToolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$build/googletest" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=ON
  cmake --build "$build/googletest/build" -j "$jobs"
  cmake --install "$build/googletest/build"
  touch "$build/googletest/.complete"
}

buildRules() {
  buildGoogletest
  say "the game rules for WebAssembly (warnings are errors)"
  local emulator
  emulator=$(IFS=';'; echo "${node[*]}")
  cmake -S "$top" -B "$build/rules" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$emToolchain" \
    -DCMAKE_PREFIX_PATH="$build/googletest" -DCMAKE_FIND_ROOT_PATH="$build/googletest" \
    -DQUORVANE_RULES_ONLY=ON -DQUORVANE_WERROR=ON -DQUORVANE_BUILD_BENCH=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator"
  cmake --build "$build/rules" -j "$jobs" # the tests are listed by running them, under Node.js
  say "the rules' tests under Node.js"
  ctest --test-dir "$build/rules" --output-on-failure -j "$jobs"
}

case "$mode" in
  qt) buildQt ;;
  game) buildGame ;;
  rules) buildRules ;;
  check) bash "$top/tools/web-check.sh" "$site" ;;
  all) buildQt; buildGame; buildRules; bash "$top/tools/web-check.sh" "$site" ;;
  *) echo "usage: bash tools/web-build.sh [qt|game|check|rules]" >&2; exit 2 ;;
esac
