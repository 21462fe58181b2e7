# GoogleTest is built from source: Debian ships it under /usr/src/googletest
# (apt-get install googletest), elsewhere point TYRMEL_GTEST_SOURCE at a
# googletest checkout. A build that asks for the tests and finds no tree
# stops here rather than quietly building none: a test run without its
# tests would pass.
option(TYRMEL_TESTS "Build the tests (needs a GoogleTest source tree)" ON)
set(TYRMEL_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(TYRMEL_HAVE_GTEST OFF)
if(TYRMEL_TESTS)
  if(NOT EXISTS "${TYRMEL_GTEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR
      "No GoogleTest source tree at ${TYRMEL_GTEST_SOURCE}, and the tests need one.\n"
      "On Debian or Ubuntu: apt-get install googletest (scripts/test.sh does this itself).\n"
      "Elsewhere: pass -DTYRMEL_GTEST_SOURCE=path/to/googletest (a googletest checkout).\n"
      "To build the game alone, without tests: pass -DTYRMEL_TESTS=OFF.")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory("${TYRMEL_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/_googletest" EXCLUDE_FROM_ALL)
  include(GoogleTest)
  set(TYRMEL_HAVE_GTEST ON)
endif()

# tyrmel_add_gtest(name SOURCES... LIBS... [LABELS...] [LOCK resource]): a test
# executable whose cases ctest lists one by one; under Wine the listing waits
# until ctest runs. LOCK runs its cases one at a time with everything else that
# holds the same resource.
function(tyrmel_add_gtest name)
  if(NOT TYRMEL_HAVE_GTEST)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main tyrmel_warnings)
  set(props)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_LOCK)
    list(APPEND props RESOURCE_LOCK "${ARG_LOCK}")
  endif()
  if(props)
    set(props PROPERTIES ${props})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${props})
endfunction()
