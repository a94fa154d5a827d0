#!/usr/bin/env bash
# CI: packs the game as a .deb from a configured build folder and checks what the package holds,
# what it depends on, that its menu entry and software-centre data validate, and that it runs.
#   bash .ci/package.sh <build-dir>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1/CPackConfig.cmake" ]; then
  echo "usage: bash .ci/package.sh <configured-build-dir>" >&2; exit 2
fi
build=$(cd "$1" && pwd)
appId=io.github.quorvane.Quorvane
iconSizes=(16 32 48 64 128)

# dpkg-shlibdeps for the Depends line, and the two validators.
packages=(dpkg-dev desktop-file-utils appstream file binutils)
bash "$(dirname "${BASH_SOURCE[0]}")/../tools/ensure-packages.sh" "${packages[@]}"

fail() { echo "package check failed: $*" >&2; exit 1; }

out="$build/deb"
rm -rf "$out"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"
shopt -s nullglob
debs=("$out"/quorvane_*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one quorvane_*.deb in $out, found ${#debs[@]}"
deb=${debs[0]}

echo "--- $(basename "$deb")"
dpkg-deb -c "$deb"

# Exactly these files: the game, its desktop data and docs; no tests, benchmarks or tools.
expected=(./usr/bin/quorvane
          "./usr/share/applications/$appId.desktop"
          "./usr/share/metainfo/$appId.metainfo.xml"
          "./usr/share/icons/hicolor/scalable/apps/$appId.svg"
          ./usr/share/doc/quorvane/README.md
          ./usr/share/doc/quorvane/LICENSE
          ./usr/share/doc/quorvane/copyright)
for s in "${iconSizes[@]}"; do expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/$appId.png"); done
if ! diff <(printf '%s\n' "${expected[@]}" | sort) \
          <(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $6}' | sort); then
  fail "the package's files differ from the expected list (< expected, > packed)"
fi

field() { dpkg-deb -f "$deb" "$1"; }
echo "--- control"
dpkg-deb -f "$deb" Package Version Section Depends Recommends
[ "$(field Package)" = quorvane ] || fail "package name"
[ "$(field Section)" = games ] || fail "section"
# Every Qt library the program links must be named in Depends, the SVG one too when linked.
depends=$(field Depends)
libs=(libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6)
if readelf -d "$build/mainwindow/quorvane" | grep -q 'NEEDED.*libQt6Svg\.so'; then libs+=(libqt6svg6); fi
dependNames=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
for lib in "${libs[@]}"; do
  grep -qxF "$lib" <<<"$dependNames" || fail "Depends lacks $lib: $depends"
done
# Faces that fit the layout are a dependency, not a recommendation --no-install-recommends drops.
grep -qE '(^|, *)fonts-wine \| fonts-liberation2 \| fonts-liberation(,|$)' <<<"$depends" \
  || fail "Depends lacks the fitting faces (fonts-wine | fonts-liberation2 | fonts-liberation): $depends"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
desktop="$root/usr/share/applications/$appId.desktop"
metainfo="$root/usr/share/metainfo/$appId.metainfo.xml"

echo "--- desktop-file-validate"
desktop-file-validate "$desktop"
echo "--- appstreamcli validate --no-net"
appstreamcli validate --no-net "$metainfo"

# The menu entry must start a program and show an icon that the package really ships.
exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exe" ] || fail "Exec=$exe is not in /usr/bin of the package"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$appId" ] || fail "Icon=$icon is not the application id"
grep -q "<launchable type=\"desktop-id\">$appId.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $appId.desktop"
for s in "${iconSizes[@]}"; do
  file -b "$root/usr/share/icons/hicolor/${s}x${s}/apps/$appId.png" | grep -q "^PNG image data, $s x $s," \
    || fail "the ${s}x${s} icon is not a $s px PNG"
done

echo "--- the installed program"
bin="$root/usr/bin/quorvane"
file -b "$bin" | grep -q ', stripped' || fail "the packed program is not stripped"
if readelf -d "$bin" | grep -qE 'R(UN)?PATH'; then fail "the packed program carries an RPATH"; fi
ldd "$bin"
if ldd "$bin" | grep -q 'not found'; then fail "the packed program misses libraries"; fi

# The Windows icon is packed only on Windows; pack one here so its writer is tried too.
"$build/resources/quorvane_arttool" ico "$root/quorvane.ico" \
  "$root/usr/share/icons/hicolor/16x16/apps/$appId.png" "$root/usr/share/icons/hicolor/32x32/apps/$appId.png"
file -b "$root/quorvane.ico" | grep -q 'icon resource - 2 icons, 16x16, 32 bits/pixel, 32x32, 32 bits/pixel' \
  || fail "the .ico writer: $(file -b "$root/quorvane.ico")"

echo "package checks passed: $deb"
