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
ctest --preset native --parallel "$jobs" 2>&1 | tee "$logs/native.log"
native_rc=${PIPESTATUS[0]}

run "configuring the Windows build" cmake --preset windows
run "building for Windows" cmake --build --preset windows --parallel "$jobs"
xvfb_start || die "could not start Xvfb"
say "preparing the Wine prefix (the first time takes a while)"
wine_prefix_init "$root/build/windows/wineprefix" quiet-audio || die "could not set up the Wine prefix"
wineserver_start
say "running the Windows tests under Wine (display $DISPLAY)"
ctest --preset windows --parallel "$jobs" 2>&1 | tee "$logs/windows.log"
windows_rc=${PIPESTATUS[0]}

# One closing line for both runs.
count() { sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -n 1; }
read -r nf nt < <(count "$logs/native.log"; echo)
read -r wf wt < <(count "$logs/windows.log"; echo)
failed=$(( ${nf:-0} + ${wf:-0} ))
total=$(( ${nt:-0} + ${wt:-0} ))
say "summary: native ${nt:-0} tests, ${nf:-0} failed; Windows ${wt:-0} tests, ${wf:-0} failed"
echo "total: $(( total - failed )) passed, $failed failed"
[ "$native_rc" -eq 0 ] && [ "$windows_rc" -eq 0 ] && [ "$total" -gt 0 ]
