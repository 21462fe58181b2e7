# Shared by the project's scripts: messages, failing steps, installing what is missing.
# shellcheck shell=bash

say() { printf '\n== %s\n' "$*"; }
die() { printf '\nerror: %s\n' "$*" >&2; exit 1; }

# run DESCRIPTION CMD...: runs a step, stops the script with a clear message if it fails.
run() {
  local what=$1; shift
  say "$what"
  "$@" || die "$what failed (command: $*)"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else die "need root to run: $* (install sudo or run as root)"; fi
}

# ensure_packages PKG...: installs through apt-get whichever are not installed yet.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  command -v apt-get >/dev/null 2>&1 || die "apt-get not found: install ${missing[*]} by hand"
  as_root apt-get update -q || die "apt-get update failed"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
    || die "could not install ${missing[*]}"
}

# Everything a build of the game needs, natively and for Windows.
BUILD_PACKAGES=(cmake make g++ g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth nsis locales)

jobs_count() { nproc 2>/dev/null || echo 2; }

# What makes the packages the same bytes for the same commit, and what the
# test that builds them twice to compare needs.
PACKAGE_PACKAGES=(strip-nondeterminism faketime)
