# The one writer of PREFIX/share/zindra/install-record, for both installs
# (CONTRIBUTING.md, "Install and uninstall"); usage, with CMAKE_INSTALL_PREFIX,
# ZINDRA_RECORD_PATHS and ZINDRA_RECORD_STEP:
#   begin: the files about to be written (relative to the prefix, or
#          absolute); the directories missing above them are made and recorded
#   end:   what else the install wrote, files or directories
cmake_policy(VERSION 3.25)
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(record "${CMAKE_INSTALL_PREFIX}/share/zindra/install-record")

# Adds lines to the record, keeping every line it held; the new record
# replaces the old one in one step, and its mode is not the installer's
# umask's.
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

set(lines "")
if(ZINDRA_RECORD_STEP STREQUAL "begin")
  set(created "")
  foreach(file IN LISTS ZINDRA_RECORD_PATHS record)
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
  # Parents sort before their children, and each is made on its own.
  list(REMOVE_DUPLICATES created)
  list(SORT created)
  foreach(dir IN LISTS created)
    file(MAKE_DIRECTORY "${dir}")
    file(CHMOD "${dir}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
  endforeach()
elseif(ZINDRA_RECORD_STEP STREQUAL "end")
  foreach(path IN LISTS ZINDRA_RECORD_PATHS)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      list(APPEND lines "dir ${path}")
    else()
      list(APPEND lines "file ${path}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "ZINDRA_RECORD_STEP is '${ZINDRA_RECORD_STEP}', not begin or end")
endif()
zindra_add_to_record(${lines})
