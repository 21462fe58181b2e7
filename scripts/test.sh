#!/usr/bin/env bash
# Builds everything and runs every test: the game logic natively, then the
# Windows build under Wine on a display of its own.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
. scripts/lib.sh
. scripts/wine-env.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
jobs=$(jobs_count)
logs=$(mktemp -d /tmp/tyrmel-test.XXXXXX)
cleanup() { wineserver_stop; xvfb_stop; rm -rf "$logs"; }
trap cleanup EXIT

run "configuring the native build" cmake --preset native
run "building natively" cmake --build --preset native --parallel "$jobs"
say "running the native tests"
ctest --preset native --parallel "$jobs" --no-tests=error 2>&1 | tee "$logs/native.log"
native_rc=${PIPESTATUS[0]}

run "configuring the Windows build" cmake --preset windows
run "building for Windows" cmake --build --preset windows --parallel "$jobs"
xvfb_start || die "could not start Xvfb"
say "preparing the Wine prefix (the first time takes a while)"
wine_prefix_init "$root/build/windows/wineprefix" quiet-audio || die "could not set up the Wine prefix"
wineserver_start
say "running the Windows tests under Wine (display $DISPLAY)"
ctest --preset windows --parallel "$jobs" --no-tests=error 2>&1 | tee "$logs/windows.log"
windows_rc=${PIPESTATUS[0]}

summarize_test_runs "$logs/native.log" "$logs/windows.log"
summary_rc=$?
[ "$native_rc" -eq 0 ] && [ "$windows_rc" -eq 0 ] && [ "$summary_rc" -eq 0 ]
