# Run by cpack once the Debian package is staged: the overrides follow the
# program as packaged (a strip may drop .comment) and the lintian of this run
# (PACKAGING.md, "Debian package").
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(ZINDRA_LINT_FUNCTIONS_ONLY ON)
include("${CPACK_ZINDRA_SOURCE_DIR}/cmake/lint_overrides.cmake")
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_ZINDRA_PACKAGED_PROGRAM}")
execute_process(COMMAND "${CPACK_ZINDRA_READELF}" -SW "${program}" OUTPUT_VARIABLE sections
                RESULT_VARIABLE failed)
if(failed OR NOT sections MATCHES "\\] \\.text ")
  message(FATAL_ERROR "${CPACK_ZINDRA_READELF} cannot list the sections of ${program}")
endif()
zindra_lintian_overrides(text "${CPACK_ZINDRA_LINK}" "${CPACK_ZINDRA_LINTIAN}" "${sections}")
# Written over the staged file, which keeps the install's mode.
file(WRITE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_ZINDRA_PACKAGED_OVERRIDES}" "${text}")
