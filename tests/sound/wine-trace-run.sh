#!/bin/sh
# Runs a Windows test program under Wine with Wine's stderr going to a file of
# its own, and names that file (as a Windows path) in TYRMEL_WINE_TRACE.
# Wine's debug channels print to the Unix stderr of the process, and a child
# started with CreateProcess inherits that stderr, not the hStdError it was
# given; so this file is where the traces of the program's children land.
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
: "${WINEPREFIX:=$root/build/windows/wineprefix}"
export WINEPREFIX
# The prefix maps drive Z: to the Unix root; without it the name below is wrong.
if [ "$(readlink "$WINEPREFIX/dosdevices/z:")" != / ]; then
  echo "wine-trace-run.sh: drive Z: of $WINEPREFIX is not the Unix root" >&2
  exit 1
fi
trace=$(mktemp "${TMPDIR:-/tmp}/tyrmel-wine-trace.XXXXXX") || exit 1
TYRMEL_WINE_TRACE="Z:$(printf '%s' "$trace" | tr / '\\')"
export TYRMEL_WINE_TRACE
"$root/cmake/wine-run.sh" "$@" 2>"$trace"
status=$?
rm -f "$trace"
exit $status
