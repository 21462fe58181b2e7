# Read by cpack once for each generator.
if(CPACK_GENERATOR STREQUAL "ZIP")
  # The ZIP unpacks into one folder instead of spilling over the player's
  # Downloads; its name stays ASCII, since older Windows unpackers garble others.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
  # With a certificate, makensis signs the uninstaller as it writes it, before
  # it goes into the installer, and then the installer (packaging/sign.sh).
  set(CPACK_NSIS_TYRMEL_SIGNING "")
  if(NOT "$ENV{TYRMEL_SIGN_CERT}" STREQUAL "")
    include("${CPACK_TYRMEL_SOURCE_DIR}/packaging/PackageDate.cmake")
    find_program(TYRMEL_SIGN_SHELL bash)
    if(NOT TYRMEL_SIGN_SHELL)
      message(FATAL_ERROR "TYRMEL_SIGN_CERT is set, but signing needs bash and osslsigncode, and there is no bash")
    endif()
    set(sign "\"${TYRMEL_SIGN_SHELL}\" \"${CPACK_TYRMEL_SOURCE_DIR}/packaging/sign.sh\" ${epoch} \"%1\"")
    set(CPACK_NSIS_TYRMEL_SIGNING "!uninstfinalize '${sign}' = 0\n!finalize '${sign}' = 0")
  endif()
endif()
