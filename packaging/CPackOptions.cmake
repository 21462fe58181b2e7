# Read by cpack once for each generator.
if(CPACK_GENERATOR STREQUAL "ZIP")
  # The ZIP unpacks into one folder instead of spilling over the player's
  # Downloads; its name stays ASCII, since older Windows unpackers garble others.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
