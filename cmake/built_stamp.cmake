# The stamp the default target writes last, by which tools/install-tree tells
# that a tree is built and up to date (CONTRIBUTING.md, "Install and uninstall").
# Made beside the old one and renamed over it, so a reader finds one whole.
set(ZINDRA_BUILT_STAMP ${CMAKE_BINARY_DIR}/zindra-built.stamp)
set(ZINDRA_BUILT_TEXT ${CMAKE_BINARY_DIR}/CMakeFiles/zindra-built-$<CONFIG>.txt)
add_custom_target(zindra_built ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${ZINDRA_BUILT_TEXT} ${ZINDRA_BUILT_STAMP}.new
  COMMAND ${CMAKE_COMMAND} -E touch ${ZINDRA_BUILT_STAMP}.new
  COMMAND ${CMAKE_COMMAND} -E rename ${ZINDRA_BUILT_STAMP}.new ${ZINDRA_BUILT_STAMP}
  BYPRODUCTS ${ZINDRA_BUILT_STAMP} ${ZINDRA_BUILT_STAMP}.new
  COMMENT "Stamping the build of what an install copies"
  VERBATIM)
add_dependencies(zindra_built zindra zindra_generated)

# The source directories of DIR and of every directory below it, in the
# list named by OUT.
function(zindra_source_dirs dir out)
  set(dirs ${dir})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zindra_source_dirs(${subdir} below)
    list(APPEND dirs ${below})
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# At the end of the top directory, once every directory is configured.
function(zindra_write_built_text)
  set(files ${CMAKE_BINARY_DIR}/CMakeCache.txt)
  set(dirs ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  zindra_source_dirs(${PROJECT_SOURCE_DIR} source_dirs)
  foreach(dir IN LISTS source_dirs)
    list(APPEND files ${dir}/CMakeLists.txt)
    get_property(depends DIRECTORY ${dir} PROPERTY CMAKE_CONFIGURE_DEPENDS)
    foreach(file IN LISTS depends)
      get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${dir})
      # A dependency may be a file that is not there yet (lint_overrides.cmake).
      if(EXISTS ${file})
        list(APPEND files ${file})
      endif()
    endforeach()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_property(sources TARGET ${target} PROPERTY SOURCES)
      foreach(source IN LISTS sources)
        get_filename_component(source "${source}" ABSOLUTE BASE_DIR ${dir})
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE in_sources)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE in_build)
        if(in_sources AND NOT in_build AND NOT source MATCHES "\\$<")
          get_filename_component(source_dir "${source}" DIRECTORY)
          list(APPEND dirs ${source_dir})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(REMOVE_DUPLICATES dirs)
  list(TRANSFORM files PREPEND "file ")
  list(TRANSFORM dirs PREPEND "dir ")
  list(JOIN files "\n" files)
  list(JOIN dirs "\n" dirs)
  file(GENERATE OUTPUT ${ZINDRA_BUILT_TEXT} CONTENT "config $<CONFIG>\n${files}\n${dirs}\n")
endfunction()
cmake_language(DEFER CALL zindra_write_built_text)
