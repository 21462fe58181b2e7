# Run by cpack before it packs the staged folder and again after each package
# is made: the same commit gives the same packages, wherever and whenever
# they are made.
#
# Every file inside carries one date: SOURCE_DATE_EPOCH when it is set, else
# the date of the source tree's last commit, else (a tree without git)
# 2000-01-01 00:00 UTC; down to an even second.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(origin "SOURCE_DATE_EPOCH")
else()
  execute_process(COMMAND git -C "${CPACK_TYRMEL_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  set(origin "the last commit")
  if(failed)
    set(epoch 946684800)
    set(origin "no git history at hand")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not \"${epoch}\"")
endif()
# Down to an even second: a ZIP's own time field and the installer's file
# times keep no finer steps, and so all of them tell the same time.
math(EXPR epoch "${epoch} - ${epoch} % 2")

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
