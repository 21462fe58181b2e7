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

# Everything a build of the game and its tests needs, natively and for
# Windows; googletest is the source tree the tests are built from.
BUILD_PACKAGES=(cmake make g++ g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth nsis locales googletest)

# ctest_counts LOG: "FAILED TOTAL" from ctest's closing line, nothing without one.
ctest_counts() { sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -n 1; }

# summarize_test_runs NATIVE_LOG WINDOWS_LOG: the closing lines of a test run
# from the two ctest outputs. Fails when either side's count cannot be read or
# is 0: a run that lost its tests must not pass.
summarize_test_runs() {
  local nf nt wf wt ok=0 side n
  read -r nf nt < <(ctest_counts "$1"; echo)
  read -r wf wt < <(ctest_counts "$2"; echo)
  for side in "native:${nt:-}" "Windows:${wt:-}"; do
    n=${side#*:}
    if [ -z "$n" ]; then
      printf '\nerror: the %s run printed no count of its tests\n' "${side%%:*}" >&2
      ok=1
    elif [ "$n" -eq 0 ]; then
      printf '\nerror: the %s run ran no test\n' "${side%%:*}" >&2
      ok=1
    fi
  done
  local failed=$(( ${nf:-0} + ${wf:-0} )) total=$(( ${nt:-0} + ${wt:-0} ))
  say "summary: native ${nt:-?} tests, ${nf:-?} failed; Windows ${wt:-?} tests, ${wf:-?} failed"
  echo "total: $(( total - failed )) passed, $failed failed"
  [ "$failed" -eq 0 ] || ok=1
  return "$ok"
}

jobs_count() { nproc 2>/dev/null || echo 2; }

# What makes the packages the same bytes for the same commit, and what the
# test that builds them twice to compare needs.
PACKAGE_PACKAGES=(strip-nondeterminism faketime)
