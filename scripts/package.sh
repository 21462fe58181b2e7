#!/usr/bin/env bash
# Builds the game for Windows and both packages for players:
#   build/windows/packages/tyrmel-VERSION-win64.zip        the portable folder
#   build/windows/packages/tyrmel-VERSION-win64-setup.exe  the installer
#   build/windows/packages/tyrmel.exe                      the game alone
#   build/windows/packages/SHA256SUMS                      their sums
# The same commit gives the same bytes (see README, Packages).
. "$(dirname "$0")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
build windows "for Windows"
run "packing the ZIP and the installer" cpack --config build/windows/CPackConfig.cmake
packages=build/windows/packages
name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)
[ -n "$name" ] || die "no package name in build/windows/CPackConfig.cmake"
published=(tyrmel.exe "$name.zip" "$name-setup.exe")
cp build/windows/tyrmel.exe "$packages/" || die "cannot copy tyrmel.exe into $packages"
(cd "$packages" && sha256sum "${published[@]}" >SHA256SUMS) || die "cannot write $packages/SHA256SUMS"
say "packages"
(cd "$packages" && ls -l "${published[@]}" SHA256SUMS && cat SHA256SUMS)
