# The lint files of the link the build made (PACKAGING.md, "Debian package"),
# written at configure time, again by cpack, or as a script:
#   cmake -DZINDRA_LINK=LINK -DOUTPUT_DIR=DIR [-DZINDRA_LINTIAN=PATH] -P cmake/lint_overrides.cmake
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH zindra_lint_top)
set(zindra_lint_top ${zindra_lint_top}/packaging)

# The text of the common file of `dir` (debian, rpm) and of the one of
# `kind` (a link), where there is one; the files it read go to
# zindra_lint_inputs.
function(zindra_lint_text var dir suffix kind)
  set(common ${zindra_lint_top}/${dir}/common.${suffix})
  set(link ${zindra_lint_top}/${dir}/${kind}.${suffix})
  file(READ ${common} text)
  if(EXISTS ${link})
    file(READ ${link} more)
    string(APPEND text "\n${more}")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
  set(zindra_lint_inputs ${zindra_lint_inputs} ${common} ${link} PARENT_SCOPE)
endfunction()

# The link as the lintian `lintian` (a path; where empty, the one on PATH)
# reads it: before 2.136 it takes a static PIE for a shared library
# (PACKAGING.md, "Debian package"); with no lintian, as 2.136 and later.
function(zindra_lintian_link var link lintian)
  set(${var} ${link} PARENT_SCOPE)
  if(NOT link STREQUAL "static-pie")
    return()
  endif()
  set(${var} static PARENT_SCOPE)
  if(NOT lintian)
    unset(found)
    find_program(found lintian NO_CACHE)
    set(lintian ${found})
  endif()
  if(lintian)
    execute_process(COMMAND ${lintian} --version OUTPUT_VARIABLE version ERROR_QUIET)
    string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" version "${version}")
    if(version AND version VERSION_LESS 2.136)
      set(${var} static-pie PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The overrides of a program linked as `link`, for `lintian` (as above).  With
# readelf -SW's `sections` of the packaged program, an override of a section
# it lacks goes, with its comment: lintian reports one that matched nothing.
function(zindra_lintian_overrides var link lintian sections)
  zindra_lintian_link(kind ${link} "${lintian}")
  zindra_lint_text(text debian lintian-overrides ${kind})
  if(NOT sections STREQUAL "")
    string(REGEX MATCHALL "binary-has-unneeded-section [^ \n]+" overridden "${text}")
    foreach(override IN LISTS overridden)
      string(REPLACE "binary-has-unneeded-section " "" section "${override}")
      string(FIND "${sections}" "] ${section} " at)
      if(at EQUAL -1)
        string(REPLACE "." "\\." pattern "${section}")
        string(REGEX REPLACE "\n(#[^\n]*\n)*zindra: binary-has-unneeded-section ${pattern} [^\n]*\n" "\n" text
                             "${text}")
      endif()
    endforeach()
  endif()
  set(${var} "${text}" PARENT_SCOPE)
  set(zindra_lint_inputs ${zindra_lint_inputs} PARENT_SCOPE)
endfunction()

# Writes zindra.lintian-overrides (every override of the link, before there is
# a program) and zindra.rpmlintrc into `dir`; the RPM's filters follow the
# link alone, as rpmlint reads it.
function(zindra_write_lint_files dir link lintian)
  zindra_lintian_overrides(text ${link} "${lintian}" "")
  file(CONFIGURE OUTPUT ${dir}/zindra.lintian-overrides CONTENT "${text}" @ONLY)
  zindra_lint_text(text rpm rpmlintrc ${link})
  file(CONFIGURE OUTPUT ${dir}/zindra.rpmlintrc CONTENT "${text}" @ONLY)
  set(zindra_lint_inputs ${zindra_lint_inputs} PARENT_SCOPE)
endfunction()

if(ZINDRA_LINT_FUNCTIONS_ONLY)
  return()
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT ZINDRA_LINK OR NOT OUTPUT_DIR)
    message(FATAL_ERROR
            "usage: cmake -DZINDRA_LINK=LINK -DOUTPUT_DIR=DIR [-DZINDRA_LINTIAN=PATH] -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  zindra_write_lint_files(${OUTPUT_DIR} ${ZINDRA_LINK} "${ZINDRA_LINTIAN}")
  return()
endif()

# The lintian whose reading of the link the overrides follow; where none
# is named, the one on PATH when the package is made.
set(ZINDRA_LINTIAN "" CACHE FILEPATH
    "The lintian the Debian package's overrides are for (default: lintian on PATH)")
zindra_write_lint_files(${ZINDRA_GENERATED_DIR} ${ZINDRA_LINK} "${ZINDRA_LINTIAN}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zindra_lint_inputs})
