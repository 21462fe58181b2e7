#!/usr/bin/env bash
# Builds the game for Windows and starts it under Wine: the settings window
# opens first, "ok" starts the game. Wine runs in a Russian locale, so that
# the boxes read «Да»/«Нет» as on a Russian Windows; TYRMEL_LOCALE picks
# another one (for example TYRMEL_LOCALE=en_US.UTF-8).
. "$(dirname "$0")/lib.sh"

# DejaVu Sans Condensed stands in for Comic Sans MS (wine_prefix_fonts).
ensure_packages "${BUILD_PACKAGES[@]}" fonts-dejavu-extra
build windows "the game"
exe="$root/build/windows/tyrmel.exe"
[ -f "$exe" ] || die "the build did not produce $exe"
[ -f "$root/build/windows/Sounds/yes.WAV" ] || die "the build did not put the sounds beside $exe"
[ -n "${DISPLAY:-}" ] || die "no display: run this from a desktop session (DISPLAY is not set)"
wine_locale "$root/build/locale" "${TYRMEL_LOCALE:-ru_RU.UTF-8}" || die "could not set up the locale ${TYRMEL_LOCALE:-ru_RU.UTF-8}"
say "preparing the Wine prefix for playing (the first time takes a while)"
# With sound: this prefix keeps Wine's audio driver.
wine_prefix_init "$root/build/windows/play-prefix" || die "could not set up the Wine prefix"
wine_prefix_fonts || die "could not set up the fonts of the Wine prefix"
say "starting Тырмель"
exec wine "$exe"
