#!/usr/bin/env bash
# The long runs at full length, under Wine on a display of its own: 300
# games of 1 second in a row, each answered Yes, and an end-of-game question
# left open for 10 minutes, watching the game's memory, windows and GDI
# objects. About 16 minutes; scripts/test.sh runs the same tests in short
# (20 games, 30 seconds). TYRMEL_ROBUST_GAMES and TYRMEL_ROBUST_OPEN_SECONDS
# change the lengths.
. "$(dirname "$0")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
trap wine_session_stop EXIT

build windows "the game and its robustness tests" tyrmel tyrmel_robustness_tests
tests="$root/build/windows/tests/robustness/tyrmel_robustness_tests.exe"
[ -f "$tests" ] || die "the build did not produce $tests"
say "preparing a display and the Wine prefix (the first time takes a while)"
wine_session_start "$root/build/windows/wineprefix" quiet-audio || die "no Wine session"

export TYRMEL_ROBUST_GAMES=${TYRMEL_ROBUST_GAMES:-300}
export TYRMEL_ROBUST_OPEN_SECONDS=${TYRMEL_ROBUST_OPEN_SECONDS:-600}
say "soaking: $TYRMEL_ROBUST_GAMES games, then a question open for $TYRMEL_ROBUST_OPEN_SECONDS s (display $DISPLAY)"
cd "$(dirname "$tests")" || exit 1
"$root/tests/e2e/e2e-run.sh" "./$(basename "$tests")" --gtest_filter='LongRunTest.*'
