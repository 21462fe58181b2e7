#!/usr/bin/env bash
# Builds everything and runs every test: the game logic natively, then the
# Windows build under Wine on a display of its own.
. "$(dirname "$0")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
jobs=$(jobs_count)
logs=$(mktemp -d /tmp/tyrmel-test.XXXXXX)
trap 'wine_session_stop; rm -rf "$logs"' EXIT

build native "natively"
say "running the native tests"
ctest --preset native --parallel "$jobs" --no-tests=error 2>&1 | tee "$logs/native.log"
native_rc=${PIPESTATUS[0]}

build windows "for Windows"
say "preparing a display and the Wine prefix (the first time takes a while)"
wine_session_start "$root/build/windows/wineprefix" quiet-audio || die "no Wine session"
say "running the Windows tests under Wine (display $DISPLAY)"
ctest --preset windows --parallel "$jobs" --no-tests=error 2>&1 | tee "$logs/windows.log"
windows_rc=${PIPESTATUS[0]}

summarize_test_runs "$logs/native.log" "$logs/windows.log"
summary_rc=$?
[ "$native_rc" -eq 0 ] && [ "$windows_rc" -eq 0 ] && [ "$summary_rc" -eq 0 ]
