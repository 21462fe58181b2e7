#!/usr/bin/env bash
# Measures the game against a minimal one-window program built the same way:
# start-up, memory, press response, timer beat, idle CPU and size, then where
# a start-up and a press spend their time (builds with marks). Builds the
# Windows preset, runs under Wine on a display and in a prefix of its own,
# prints the table and writes it with the machine and the date to
# docs/performance.md. About six minutes. --quick runs a short pass that only
# tries the harness and leaves docs/ alone.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
. scripts/lib.sh
. scripts/wine-env.sh

quick=
case "${1:-}" in
  --quick) quick=--quick ;;
  "") ;;
  *) die "usage: scripts/bench.sh [--quick]" ;;
esac

# The prefix gets the fonts of a player's prefix (play.sh): DejaVu Sans
# Condensed stands in for Comic Sans MS.
ensure_packages "${BUILD_PACKAGES[@]}" fonts-dejavu-extra
run "configuring the Windows build" cmake --preset windows
run "building the game, the floor program and the benchmark" \
  cmake --build --preset windows --parallel "$(jobs_count)" --target tyrmel tyrmel_floor tyrmel_floor_cc tyrmel_timeline tyrmel_floor_timeline tyrmel_bench

build="$root/build/windows"
work="$build/bench"
mkdir -p "$work"
cleanup() { wineserver_stop; xvfb_stop; }
trap cleanup EXIT
xvfb_start || die "could not start Xvfb"
say "preparing the benchmark's Wine prefix (the first time takes a while)"
wine_prefix_init "$build/bench-prefix" quiet-audio || die "could not set up the Wine prefix"
wine_prefix_fonts || die "could not set up the fonts of the Wine prefix"
wineserver_start

say "measuring (display $DISPLAY)"
trace="$work/winmm.log"
table="$work/table.md"
steps="$work/timeline.md"
rm -f "$table" "$steps"
# The driver's standard error takes the winmm trace of the programs it starts.
timeout 900 wine "$work/tyrmel_bench.exe" --game "$build/tyrmel.exe" --floor "$build/tyrmel_floor.exe" \
  --floor-cc "$build/tyrmel_floor_cc.exe" --timeline "$build/tyrmel_timeline.exe" \
  --floor-timeline "$build/tyrmel_floor_timeline.exe" --timeline-out "$steps" \
  --trace "$trace" --out "$table" $quick 2>"$trace"
rc=$?
[ -s "$table" ] || die "the benchmark wrote no table (exit status $rc); its trace is in $trace"

[ -n "$quick" ] && { say "quick pass done: $table"; exit 0; }

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
{
  echo "# Performance"
  echo
  commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null)
  echo "Written by \`scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC')${commit:+ at commit $commit}."
  echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores; $(wine --version 2>/dev/null) in Xvfb;"
  echo "$(x86_64-w64-mingw32-g++-posix --version | head -n 1)."
  echo
  echo "Тырмель is measured beside the floor, a minimal program with one window built by the"
  echo "same toolchain with the same flags (\`bench/floor.cpp\`). Its window holds a small box"
  echo "that answers a press as the game's target does: a sound request, then a jump. A second"
  echo "floor, the same program with common controls 6 in its manifest and started as the game"
  echo "starts them, shows what those alone add to a start-up."
  echo
  cat "$table"
  echo
  echo "## How each figure is taken"
  echo
  echo "- Start-up: from just before CreateProcess to the first window being visible (the"
  echo "  settings window for the game), polled every millisecond, and on to the program's first"
  echo "  wait for input (WaitForInputIdle); median of 11 starts of each, in rotating turns, after"
  echo "  one unmeasured start of each."
  echo "- Peak working set: GetProcessMemoryInfo from the driver, half a second after start-up,"
  echo "  and while the end-of-game question of a 30-second game waits (median of 3 games; the"
  echo "  floor runs beside each game)."
  echo "- Press to response: SendInput presses on the middle of the target (of the floor's box),"
  echo "  timed from the press to the box's new place (GetWindowRect, polled every 50 µs) and to"
  echo "  the PlaySound call showing in Wine's winmm trace. The two programs take their presses"
  echo "  in turns, blocks of 10 during the three games, each block after one unmeasured press on"
  echo "  the window's ground that makes it the active one. A game press is only made 40 to 600 ms"
  echo "  into a beat of trmGo, and set aside if the jump came before the cue, no hit was counted"
  echo "  or the cue was not yes.WAV; the row of presses set aside counts them for each program"
  echo "  (the floor has no hit count to check). The difference of the"
  echo "  medians is the game's own work."
  echo "- Timer beat: an idle game watched for 62.5 s; each change of the target's place is a"
  echo "  tick of trmGo, each change of the seconds left one of trmTime. Drift is the 60th tick's"
  echo "  lateness against the first tick plus 60 periods (the 30th's in brackets): it does not"
  echo "  grow when the 60th is no later than the 30th beyond one period's jitter. Median of 3 games."
  echo "  The floor has no timers, so its column stays empty in these rows."
  echo "- CPU time: user and kernel time of the process over the first 60 s of that idle game"
  echo "  (Wine's GetProcessTimes reports the caller's own times, so the system's process list is"
  echo "  read instead); median of 3 games."
  echo "- Size: the exe as built."
  echo
  echo "## Reading the start-up rows"
  echo
  echo "The second row is the floor with nothing added but common controls 6 from its manifest"
  echo "and InitCommonControlsEx, which the game needs for its themed standard controls; the"
  echo "third measures the game against that floor. The rest of the gap is the settings window"
  echo "itself, built complete before it is shown: 14 child controls, 10 pictures and 2 fonts."
  echo "The fourth row adds the painting of all of it."
  echo
  echo "## Where the time goes"
  echo
  echo "The same run starts builds of the game and of the floor with common controls 6 that"
  echo "carry marks on the performance counter at their steps (\`tyrmel_timeline\` and"
  echo "\`tyrmel_floor_timeline\`, never shipped: \`ui/timeline.h\` makes the marks nothing"
  echo "anywhere else), in turns, and presses the game's target. Each row is the median time"
  echo "since the mark before it; the running sum adds up the medians. Process start, the"
  echo "top-level window and ShowWindow are the floor's too; \"window made\" holds Wine's X window"
  echo "with its icons, which the game has of its own. The rest is the settings window: 14 child"
  echo "controls, each costing about what the floor's one box does, 2 fonts, 8 pictures loaded"
  echo "and set, and the monitor's DPI looked up. For a press, the input's way to the handler,"
  echo "the cue and the move are the floor's too; the count's label and the size reads are the"
  echo "game's own."
  echo
  cat "$steps"
} >"$root/docs/performance.md"
say "written to docs/performance.md"
cat "$table"
exit 0
