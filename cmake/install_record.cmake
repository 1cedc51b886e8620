# Run by `cmake --install`, before (ZINDRA_RECORD_STEP begin) and after
# (end) the files are copied: keeps the record of an install in its prefix,
# as tools/install-tree does (its header says how; PACKAGING.md, "Install"),
# so that `make uninstall` takes back either command's install.  A staged
# install (DESTDIR) is a package's and writes no record.
cmake_policy(VERSION 3.25)
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(record "${CMAKE_INSTALL_PREFIX}/share/zindra/install-record")

# Adds lines to the record, keeping every line it held; the new record
# replaces the old one in one step.
function(zindra_add_to_record)
  set(lines ${ARGN})
  if(EXISTS "${record}")
    file(STRINGS "${record}" old)
    list(APPEND lines ${old})
  endif()
  list(REMOVE_DUPLICATES lines)
  list(SORT lines)
  list(JOIN lines "\n" text)
  file(WRITE "${record}.new" "${text}\n")
  file(CHMOD "${record}.new" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(RENAME "${record}.new" "${record}")
endfunction()

if(ZINDRA_RECORD_STEP STREQUAL "begin")
  # Before anything is copied: every file the install writes, and every
  # directory it is about to create, the record's own included, so that an
  # interrupted install leaves a record of all it may have copied.
  set(lines "")
  set(created "")
  foreach(file IN LISTS ZINDRA_RECORD_FILES record)
    if(NOT IS_ABSOLUTE "${file}")
      set(file "${CMAKE_INSTALL_PREFIX}/${file}")
    endif()
    if(NOT file STREQUAL record)
      list(APPEND lines "file ${file}")
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    while(NOT dir STREQUAL "/" AND NOT IS_DIRECTORY "${dir}")
      list(APPEND lines "dir ${dir}")
      list(APPEND created "${dir}")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
  endforeach()
  get_filename_component(record_dir "${record}" DIRECTORY)
  list(REMOVE_DUPLICATES created)
  list(SORT created)
  foreach(dir IN LISTS created)
    string(FIND "${record_dir}/" "${dir}/" at)
    if(at EQUAL 0)
      file(MAKE_DIRECTORY "${dir}")
      file(CHMOD "${dir}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                      WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
  zindra_add_to_record(${lines})
else()
  # Whatever else the install wrote.
  set(lines "")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    list(APPEND lines "file ${file}")
  endforeach()
  zindra_add_to_record(${lines})
endif()
