#!/usr/bin/env bash
# Builds the game for Windows and starts it under Wine.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
. scripts/lib.sh
. scripts/wine-env.sh

ensure_packages "${BUILD_PACKAGES[@]}"
run "configuring the Windows build" cmake --preset windows
run "building the game" cmake --build --preset windows --parallel "$(jobs_count)"
exe="$root/build/windows/tyrmel.exe"
[ -f "$exe" ] || die "the build did not produce $exe"
[ -n "${DISPLAY:-}" ] || die "no display: run this from a desktop session (DISPLAY is not set)"
say "preparing the Wine prefix for playing (the first time takes a while)"
wine_prefix_init "$root/build/windows/play-prefix" || die "could not set up the Wine prefix"
say "starting Тырмель"
exec wine "$exe"
