# Every test the build registers has a time limit: a test without one that
# hangs would hold the run until something outside kills it.  Reads the
# tests as ctest lists them, each with its properties.
#   cmake -DCTEST=ctest -DBUILD_DIR=build -P time_limits_test.cmake
# ctest replaces the Testing/Temporary/LastTest.log of the directory it
# runs in, even only listing, and tools/run-tests reads the skip reasons of
# the run this test is part of there: the listing runs in a directory of
# its own, which takes the build's tests as a subdirectory.
set(listing_dir ${BUILD_DIR}/tests/time_limits)
file(MAKE_DIRECTORY ${listing_dir})
file(WRITE ${listing_dir}/CTestTestfile.cmake "subdirs(\"${BUILD_DIR}\")\n")
execute_process(COMMAND ${CTEST} --test-dir ${listing_dir} --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests (status ${status}): ${errors}")
endif()

string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no tests in ${BUILD_DIR}")
endif()
set(unlimited "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  # Each test's own entry, so that the queries below parse that alone.
  string(JSON test GET "${listing}" tests ${i})
  string(JSON name GET "${test}" name)
  set(limit 0)
  string(JSON nproperties ERROR_VARIABLE none LENGTH "${test}" properties)
  if(none)
    set(nproperties 0)
  endif()
  set(j 0)
  while(j LESS nproperties)
    string(JSON property GET "${test}" properties ${j} name)
    if(property STREQUAL "TIMEOUT")
      string(JSON limit GET "${test}" properties ${j} value)
    endif()
    math(EXPR j "${j} + 1")
  endwhile()
  if(NOT limit GREATER 0)
    list(APPEND unlimited ${name})
  endif()
endforeach()
if(unlimited)
  list(JOIN unlimited "\n  " names)
  message(FATAL_ERROR "tests without a time limit (TIMEOUT):\n  ${names}")
endif()
message(STATUS "all ${count} tests have a time limit")
