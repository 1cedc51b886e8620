# What the lint tools say on purpose depends on how the program was linked
# (ZINDRA_LINK): the Debian package carries that link's overrides, and the
# RPM's rpmlint filters are the common ones and that link's.
# Writes `output` from the common file of `dir` and the one of the build's
# link, where there is one.
function(zindra_lint_file output dir suffix)
  set(common ${dir}/common.${suffix})
  set(link ${dir}/${ZINDRA_LINK}.${suffix})
  file(READ ${common} text)
  if(EXISTS ${link})
    file(READ ${link} more)
    string(APPEND text "\n${more}")
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${common} ${link})
endfunction()
zindra_lint_file(${ZINDRA_GENERATED_DIR}/zindra.lintian-overrides ${PROJECT_SOURCE_DIR}/packaging/debian
                 lintian-overrides)
zindra_lint_file(${ZINDRA_GENERATED_DIR}/zindra.rpmlintrc ${PROJECT_SOURCE_DIR}/packaging/rpm rpmlintrc)
install(FILES ${ZINDRA_GENERATED_DIR}/zindra.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zindra
        COMPONENT debian EXCLUDE_FROM_ALL)
