# The one date of a package, in `epoch` (seconds since 1970) and where it
# came from in `origin`: SOURCE_DATE_EPOCH when it is set, else the date of
# the source tree's last commit, else (a tree without git) 2000-01-01 00:00
# UTC; down to an even second, all that a ZIP's own time field and the
# installer's file times keep. Every file inside carries it, and a signature
# is dated with it.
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
math(EXPR epoch "${epoch} - ${epoch} % 2")
