# What tools/install-tree reads to tell that a tree is built and up to date,
# for every generator and any verbosity ("Install and uninstall" in
# CONTRIBUTING.md): a stamp that the default target writes last, once
# everything an install copies is built.  It names the configuration built
# ("config NAME", for a multi-configuration generator's install) and what
# the build reads ("input PATH"): the source tree, the cache, and the
# further files the configure depends on (git's record of HEAD, which
# dates the page, lies in .git or outside the source tree).  Its text is
# made at generate time and copied into the stamp, which the touch dates.
set(ZINDRA_BUILT_STAMP ${CMAKE_BINARY_DIR}/zindra-built.stamp)
set(ZINDRA_BUILT_TEXT ${CMAKE_BINARY_DIR}/CMakeFiles/zindra-built-$<CONFIG>.txt)
add_custom_target(zindra_built ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${ZINDRA_BUILT_TEXT} ${ZINDRA_BUILT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZINDRA_BUILT_STAMP}
  BYPRODUCTS ${ZINDRA_BUILT_STAMP}
  COMMENT "Stamping the build of what an install copies"
  VERBATIM)
add_dependencies(zindra_built zindra zindra_docs)

# At the end of the top directory, when every configure dependency is known.
function(zindra_write_built_text)
  set(inputs ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/CMakeCache.txt)
  get_property(depends DIRECTORY PROPERTY CMAKE_CONFIGURE_DEPENDS)
  foreach(file IN LISTS depends)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    list(APPEND inputs ${file})
  endforeach()
  list(REMOVE_DUPLICATES inputs)
  list(TRANSFORM inputs PREPEND "input ")
  list(JOIN inputs "\n" text)
  file(GENERATE OUTPUT ${ZINDRA_BUILT_TEXT} CONTENT "config $<CONFIG>\n${text}\n")
endfunction()
cmake_language(DEFER CALL zindra_write_built_text)
