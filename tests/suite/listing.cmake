# The tests the build registers, as ctest lists them, each with its
# properties (ctest's json-v1), for the tests of the suite itself.
# ctest replaces the Testing/Temporary/LastTest.log of the directory it
# runs in, even only listing, and tools/run-tests reads the skip reasons of
# the run these tests are part of there: each lists from a directory of its
# own, NAME under the build's tests, which takes the build's tests as a
# subdirectory.
function(zindra_list_tests var name)
  set(listing_dir ${BUILD_DIR}/tests/${name})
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
  set(${var} "${listing}" PARENT_SCOPE)
endfunction()
