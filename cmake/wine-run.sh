#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix, with the
# project's Wine defaults. scripts/wine-env.sh prepares that prefix and a
# display before tests run; a test that ctest gave a desktop of its own runs
# there instead.
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/wine-env.sh"
wine_steady "$@"
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wineprefix}
desktop_from_ctest || exit 1
wine_defaults
exec wine "$@"
