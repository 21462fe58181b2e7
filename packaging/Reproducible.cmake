# Run by cpack before it packs the staged folder and again after each package
# is made: the same commit gives the same packages, wherever and whenever
# they are made.
#
# Every file inside carries one date: see packaging/PackageDate.cmake.
include("${CPACK_TYRMEL_SOURCE_DIR}/packaging/PackageDate.cmake")

if(NOT CPACK_PACKAGE_FILES)
  # Before packing: the staged files and folders get that date. cmake
  # --install left them the build's and the checkout's times.
  find_program(TYRMEL_TOUCH touch)
  if(NOT TYRMEL_TOUCH)
    message(WARNING "no touch program: the packages carry the build's file dates")
    return()
  endif()
  message(STATUS "Dating the packed files ${epoch} seconds after 1970 (${origin})")
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  execute_process(COMMAND "${TYRMEL_TOUCH}" -h -d "@${epoch}" "${CPACK_TEMPORARY_DIRECTORY}" ${staged}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot set the dates of the staged files")
  endif()
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # After packing: the ZIP's entries in name order, with that date, without
  # the packer's user and group ids, with plain 644/755 permissions. The
  # date is kept as UTC: a ZIP's own time field is a local one.
  find_program(TYRMEL_STRIP_NONDETERMINISM strip-nondeterminism)
  if(NOT TYRMEL_STRIP_NONDETERMINISM)
    message(WARNING "no strip-nondeterminism (Debian package strip-nondeterminism): "
      "the ZIP carries this build's user, umask and time zone")
    return()
  endif()
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
      "${TYRMEL_STRIP_NONDETERMINISM}" --type zip --timestamp "${epoch}" "${package}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip-nondeterminism failed on ${package}")
    endif()
  endforeach()
endif()
