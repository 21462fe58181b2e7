#!/usr/bin/env bash
# Builds the game for Windows and both packages for players:
#   build/windows/packages/tyrmel-VERSION-win64.zip        the portable folder
#   build/windows/packages/tyrmel-VERSION-win64-setup.exe  the installer
#   build/windows/packages/tyrmel.exe                      the game alone
#   build/windows/packages/SHA256SUMS                      their sums
# The same commit gives the same bytes (see README, Packages).
#
# With TYRMEL_SIGN_CERT (and TYRMEL_SIGN_KEY, TYRMEL_SIGN_PASSWORD_FILE or
# TYRMEL_SIGN_PASSWORD: see packaging/sign.sh) the game, the uninstaller and
# the installer are signed; without, the packages are unsigned.
. "$(dirname "$0")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
if [ -n "${TYRMEL_SIGN_CERT:-}" ]; then
  [ -r "$TYRMEL_SIGN_CERT" ] || die "cannot read the certificate TYRMEL_SIGN_CERT=$TYRMEL_SIGN_CERT"
  say "signing with the certificate in $TYRMEL_SIGN_CERT"
else
  say "unsigned: no certificate in TYRMEL_SIGN_CERT (see README, Signing)"
fi
build windows "for Windows"
run "packing the ZIP and the installer" cpack --config build/windows/CPackConfig.cmake
packages=build/windows/packages
name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)
[ -n "$name" ] || die "no package name in build/windows/CPackConfig.cmake"
published=(tyrmel.exe "$name.zip" "$name-setup.exe")
# The very exe inside both packages, signed when they are.
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/tyrmel-package.XXXXXX") || die "no temporary folder"
(cd "$unpacked" && cmake -E tar xf "$root/$packages/$name.zip") &&
  cp "$unpacked/$name/tyrmel.exe" "$packages/" || die "cannot take tyrmel.exe from $packages/$name.zip"
rm -rf "$unpacked"
(cd "$packages" && sha256sum "${published[@]}" >SHA256SUMS) || die "cannot write $packages/SHA256SUMS"
say "packages"
(cd "$packages" && ls -l "${published[@]}" SHA256SUMS && cat SHA256SUMS)
