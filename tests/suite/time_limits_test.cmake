# Every test the build registers has a time limit, and ends skipped when it
# exits with 77 (tests/lib.sh's SKIP): a test without a limit that hangs
# would hold the run until something outside kills it, and one without the
# skip code would report a check it could not run as a failure.  A test
# that takes several of the run's slots (PROCESSORS) builds with that many
# jobs (CMAKE_BUILD_PARALLEL_LEVEL in its environment).  Reads the tests as
# ctest lists them, each with its properties.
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
set(faults "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  # Each test's own entry, so that the queries below parse that alone.
  string(JSON test GET "${listing}" tests ${i})
  string(JSON name GET "${test}" name)
  set(limit 0)
  set(skip_code "")
  set(slots "")
  set(build_jobs "")
  string(JSON nproperties ERROR_VARIABLE none LENGTH "${test}" properties)
  if(none)
    set(nproperties 0)
  endif()
  set(j 0)
  while(j LESS nproperties)
    string(JSON property GET "${test}" properties ${j} name)
    if(property STREQUAL "TIMEOUT")
      string(JSON limit GET "${test}" properties ${j} value)
    elseif(property STREQUAL "SKIP_RETURN_CODE")
      string(JSON skip_code GET "${test}" properties ${j} value)
    elseif(property STREQUAL "PROCESSORS")
      string(JSON slots GET "${test}" properties ${j} value)
    elseif(property STREQUAL "ENVIRONMENT")
      # The last assignment is the one the test gets.
      string(JSON nvariables LENGTH "${test}" properties ${j} value)
      set(k 0)
      while(k LESS nvariables)
        string(JSON variable GET "${test}" properties ${j} value ${k})
        if(variable MATCHES "^CMAKE_BUILD_PARALLEL_LEVEL=(.*)$")
          set(build_jobs ${CMAKE_MATCH_1})
        endif()
        math(EXPR k "${k} + 1")
      endwhile()
    endif()
    math(EXPR j "${j} + 1")
  endwhile()
  if(NOT limit GREATER 0)
    list(APPEND faults "${name}: no time limit (TIMEOUT)")
  endif()
  if(NOT skip_code STREQUAL "77")
    list(APPEND faults "${name}: skip code (SKIP_RETURN_CODE) '${skip_code}', not 77")
  endif()
  if(NOT slots STREQUAL "" AND NOT build_jobs STREQUAL slots)
    list(APPEND faults "${name}: takes ${slots} slots (PROCESSORS) but builds with '${build_jobs}' jobs")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " lines)
  message(FATAL_ERROR "tests without their limits:\n  ${lines}")
endif()
message(STATUS "all ${count} tests have a time limit and the skip code")
