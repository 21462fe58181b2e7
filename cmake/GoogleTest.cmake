# GoogleTest is built from source: Debian ships it under /usr/src/googletest,
# elsewhere point TYRMEL_GTEST_SOURCE at a googletest checkout.
set(TYRMEL_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(TYRMEL_HAVE_GTEST OFF)
if(EXISTS "${TYRMEL_GTEST_SOURCE}/CMakeLists.txt")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory("${TYRMEL_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/_googletest" EXCLUDE_FROM_ALL)
  include(GoogleTest)
  set(TYRMEL_HAVE_GTEST ON)
else()
  message(STATUS "GoogleTest not found at ${TYRMEL_GTEST_SOURCE}: tests are not built")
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
