#!/bin/sh
# Runs a Windows program under Wine in the project's private prefix.
# scripts/wine-env.sh prepares that prefix and a display before tests run.
root=$(cd "$(dirname "$0")/.." && pwd)
: "${WINEPREFIX:=$root/build/windows/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml,winemenubuilder.exe=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
