# Run by cpack before it packs the staged folder, ahead of Reproducible.cmake:
# with a certificate in TYRMEL_SIGN_CERT, the game is signed before it goes
# into a package (packaging/sign.sh says how). The installer and its
# uninstaller are signed by makensis itself (packaging/CPackOptions.cmake).
if("$ENV{TYRMEL_SIGN_CERT}" STREQUAL "")
  return()
endif()
include("${CPACK_TYRMEL_SOURCE_DIR}/packaging/PackageDate.cmake")
find_program(TYRMEL_SIGN_SHELL bash)
if(NOT TYRMEL_SIGN_SHELL)
  message(FATAL_ERROR "TYRMEL_SIGN_CERT is set, but signing needs bash and osslsigncode, and there is no bash")
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "nothing to sign in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
message(STATUS "Signing the game with $ENV{TYRMEL_SIGN_CERT}, dated ${epoch} seconds after 1970 (${origin})")
execute_process(COMMAND "${TYRMEL_SIGN_SHELL}" "${CPACK_TYRMEL_SOURCE_DIR}/packaging/sign.sh" "${epoch}" ${programs}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot sign the game")
endif()
