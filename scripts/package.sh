#!/usr/bin/env bash
# Builds the game for Windows and both packages for players:
#   build/windows/packages/tyrmel-VERSION-win64.zip        the portable folder
#   build/windows/packages/tyrmel-VERSION-win64-setup.exe  the installer
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
. scripts/lib.sh

ensure_packages "${BUILD_PACKAGES[@]}"
jobs=$(jobs_count)
run "configuring the Windows build" cmake --preset windows
run "building for Windows" cmake --build --preset windows --parallel "$jobs"
run "packing the ZIP and the installer" cpack --config build/windows/CPackConfig.cmake
say "packages"
ls -l build/windows/packages/*.zip build/windows/packages/*-setup.exe
