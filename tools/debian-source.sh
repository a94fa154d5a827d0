# shellcheck shell=bash
# Sourced by the Windows and web builds: fetches a Debian source package into a folder of the
# build's own, through a private apt configuration with its own lists folder, so that fetching
# the source list leaves the system's package lists alone.
#   quorvane_fetch_debian_source WORK PACKAGE=VERSION   (the unpacked tree lands in WORK)
quorvane_fetch_debian_source() {
  local work=$1 wanted=$2
  mkdir -p "$work/apt/lists/partial"
  cat >"$work/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
LIST
  local apt=(apt-get -q -o "Dir::Etc::sourcelist=$work/apt/sources.list" -o "Dir::Etc::sourceparts=-"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt")
  "${apt[@]}" update
  (cd "$work" && "${apt[@]}" source "$wanted")
}
