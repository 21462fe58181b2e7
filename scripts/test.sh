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

say "linting the Windows runner's workflow and trying its CMake preset"
check_ci_workflow "$root/build/workflow-lint"
workflow_rc=$?

build windows "for Windows"
say "preparing a display and the Wine prefix (the first time takes a while)"
wine_session_start "$root/build/windows/wineprefix" quiet-audio || die "no Wine session"
say "running the Windows tests under Wine (display $DISPLAY)"
# The end-to-end tests press with the real mouse through Wine's X11 layer,
# which now and then loses a press on a busy machine: a test that fails is
# run once more, and a fault of the game fails both times. Every test that
# needed the second run is named below, so that none goes unseen.
ctest --preset windows --parallel "$jobs" --no-tests=error --repeat until-pass:2 2>&1 | tee "$logs/windows.log"
windows_rc=${PIPESTATUS[0]}
retried=$(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*\(Failed\|Timeout\).*$/\1/p' "$logs/windows.log" | sort -u)
if [ -n "$retried" ]; then
  say "failed once and were run again (see above whether they passed then):"
  printf '  %s\n' $retried
fi

summarize_test_runs "$logs/native.log" "$logs/windows.log"
summary_rc=$?
[ "$workflow_rc" -eq 0 ] || printf '\nerror: the workflow check failed (see above)\n' >&2
[ "$native_rc" -eq 0 ] && [ "$windows_rc" -eq 0 ] && [ "$summary_rc" -eq 0 ] && [ "$workflow_rc" -eq 0 ]
