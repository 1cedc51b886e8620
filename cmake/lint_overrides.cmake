# What the lint tools say on purpose depends on how the program was linked
# (ZINDRA_LINK): the Debian package carries that link's overrides, and the
# RPM's rpmlint filters are the common ones and that link's.
# Writes `output` from the common file of `dir` and the one of `kind` (a
# link), where there is one.
function(zindra_lint_file output dir suffix kind)
  set(common ${dir}/common.${suffix})
  set(link ${dir}/${kind}.${suffix})
  file(READ ${common} text)
  if(EXISTS ${link})
    file(READ ${link} more)
    string(APPEND text "\n${more}")
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${common} ${link})
endfunction()
# The overrides for the lintian found here, or for 2.136 and later where
# there is none: before 2.136 it takes a static PIE for a shared library
# (PACKAGING.md, "Debian package").
set(lintian_link ${ZINDRA_LINK})
if(ZINDRA_LINK STREQUAL "static-pie")
  set(lintian_link static)
  find_program(ZINDRA_LINTIAN lintian)
  if(ZINDRA_LINTIAN)
    execute_process(COMMAND ${ZINDRA_LINTIAN} --version OUTPUT_VARIABLE lintian_version ERROR_QUIET)
    string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" lintian_version "${lintian_version}")
    if(lintian_version AND lintian_version VERSION_LESS 2.136)
      set(lintian_link static-pie)
    endif()
  endif()
endif()
zindra_lint_file(${ZINDRA_GENERATED_DIR}/zindra.lintian-overrides ${PROJECT_SOURCE_DIR}/packaging/debian
                 lintian-overrides ${lintian_link})
zindra_lint_file(${ZINDRA_GENERATED_DIR}/zindra.rpmlintrc ${PROJECT_SOURCE_DIR}/packaging/rpm rpmlintrc
                 ${ZINDRA_LINK})
