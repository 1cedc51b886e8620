# Every test the build registers has a name that is the same in every build
# and says which test it is, so that ctest -R NAME, --rerun-failed and a
# comparison of two runs find it: only letters, digits and _ between the
# separators . and /, no part that is a number alone (the index GoogleTest
# gives a parameterized case whose table names none), and no two tests of
# one name.  A printed value would bring spaces, brackets and the bytes of
# pointers.
#   cmake -DCTEST=ctest -DBUILD_DIR=build -P test_names_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/listing.cmake)
zindra_list_tests(listing test_names)
string(JSON count LENGTH "${listing}" tests)
# Each kind of fault collects its names as lines of text: a name that is
# not clean may hold what a CMake list cannot (; or an unbalanced [).
set(unstable "")
set(numbered "")
set(shared "")
set(names "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  if(NOT name MATCHES "^[A-Za-z0-9_]+([./][A-Za-z0-9_]+)*$")
    string(APPEND unstable "\n  ${name}")
  elseif(name MATCHES "(^|[./])[0-9]+([./]|$)")
    string(APPEND numbered "\n  ${name}")
  else()
    list(APPEND names ${name})
  endif()
endforeach()
list(SORT names)
set(previous "")
foreach(name IN LISTS names)
  if(name STREQUAL previous)
    string(APPEND shared "\n  ${name}")
  endif()
  set(previous ${name})
endforeach()

set(problems "")
if(unstable)
  string(APPEND problems "names with other characters than letters, digits, _, '.' and '/':${unstable}\n")
endif()
if(numbered)
  string(APPEND problems "names with a number for a part (a table's case without a name):${numbered}\n")
endif()
if(shared)
  string(APPEND problems "names of more than one test:${shared}\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
message(STATUS "all ${count} tests have a name of their own")
