#!/usr/bin/env bash
# The web build's download and first frame: the size of everything the page loads (gzip, as a
# static server sends it) and the time from navigation to the first frame with the game's
# window, cache off, over loopback, in Debian's headless Chromium (bench/web_load.py).
#   bash bench/web.sh [site folder] [loads]     (the folder from tools/web-build.sh game)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=${1:-$top/build-web/site}
bash "$top/tools/ensure-packages.sh" chromium python3 python3-pil
[ -f "$site/index.html" ] || { echo "no site in $site: bash tools/web-build.sh game" >&2; exit 1; }
exec /usr/bin/python3 "$top/bench/web_load.py" "$site" --runs "${2:-9}"
