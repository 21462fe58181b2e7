#!/bin/sh
# Runs a driver exe under Wine with its standard error going to a file.
# Wine writes each program's debug trace to the standard error that the
# program inherited from whoever started it, so the trace of every copy of
# the game that the driver starts lands in this file too: that is where the
# driver reads which sounds the game asked for. The file's path is passed
# on in TYRMEL_E2E_TRACE.
#
# ctest runs every test that drives the game or a probe through it. By hand,
# with a display and the prefix prepared as scripts/test.sh does:
#   tests/e2e/e2e-run.sh build/windows/tests/e2e/tyrmel_e2e_tests.exe --gtest_filter='*Hit*'
here=$(cd "$(dirname "$0")" && pwd)
trace=$(mktemp "${TMPDIR:-/tmp}/tyrmel-e2e-trace.XXXXXX") || exit 1
TYRMEL_E2E_TRACE=$trace
export TYRMEL_E2E_TRACE
"$here/../../cmake/wine-run.sh" "$@" 2>>"$trace"
rc=$?
# Whatever else went to standard error is shown when something failed, and
# how it ended: a program killed before its first line leaves nothing else.
if [ "$rc" -ne 0 ]; then
  grep -v ':trace:winmm:' "$trace" >&2
  echo "e2e-run.sh: $1 ended with exit code $rc" >&2
fi
rm -f "$trace"
exit "$rc"
