# What `cmake --install` puts where; the components are those of
# cmake/installed_files.cmake.
include(GNUInstallDirs)

# Where the completions go, relative to the prefix or absolute.  The
# defaults are where each shell looks under /usr; a distribution sets its
# own (Debian's zsh reads share/zsh/vendor-completions).
set(ZINDRA_BASH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions CACHE STRING
    "Directory of the bash completion")
set(ZINDRA_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions CACHE STRING
    "Directory of the zsh completion")
set(ZINDRA_FISH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d CACHE STRING
    "Directory of the fish completion")
option(ZINDRA_INSTALL_LICENSE "Install LICENSE into the documentation directory" ON)

# A directory given absolute under the prefix is taken as its path
# relative to it, so that the packages are the same either way (PACKAGING.md,
# "For packagers"); one outside the prefix stays absolute.
function(zindra_relative_to_prefix dir)
  if(IS_ABSOLUTE "${${dir}}")
    file(RELATIVE_PATH relative "${CMAKE_INSTALL_PREFIX}" "${${dir}}")
    if(relative AND NOT relative MATCHES "^\\.\\.(/|$)")
      set(${dir} "${relative}" PARENT_SCOPE)
    endif()
  endif()
endfunction()
foreach(dir IN ITEMS BINDIR SBINDIR LIBEXECDIR SYSCONFDIR SHAREDSTATEDIR LOCALSTATEDIR RUNSTATEDIR LIBDIR
        INCLUDEDIR OLDINCLUDEDIR DATAROOTDIR DATADIR INFODIR LOCALEDIR MANDIR DOCDIR)
  zindra_relative_to_prefix(CMAKE_INSTALL_${dir})
endforeach()
foreach(shell IN ITEMS BASH ZSH FISH)
  zindra_relative_to_prefix(ZINDRA_${shell}_COMPLETION_DIR)
endforeach()

# Every directory an install or a package makes is rwxr-xr-x, whatever the
# umask of the one who builds (rpmlint and lintian reject 775).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

include(cmake/installed_files.cmake)
# Sets component, source, dir and name from a line of the list.
macro(zindra_installed_entry entry)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 component)
  list(GET fields 1 source)
  list(GET fields 2 dir)
  list(GET fields 3 name)
endmacro()

# The list as the tests read it (set, path for the prefix /usr, source), and
# a plain install's paths for /usr and for the install record
# (CONTRIBUTING.md, "Adding an installed file").
set(ZINDRA_INSTALLED_ROWS "")
set(ZINDRA_INSTALL_PATHS "")
set(record_files "")
foreach(entry IN LISTS ZINDRA_INSTALLED_FILES)
  zindra_installed_entry("${entry}")
  set(path ${dir}/${name})
  if(component IN_LIST ZINDRA_INSTALL_COMPONENTS)
    list(APPEND record_files ${path})
  endif()
  if(NOT IS_ABSOLUTE ${path})
    set(path /usr/${path})
  endif()
  foreach(kind IN ITEMS INSTALL DEB RPM)
    if(component IN_LIST ZINDRA_${kind}_COMPONENTS)
      string(TOLOWER ${kind} set)
      string(APPEND ZINDRA_INSTALLED_ROWS "${set}\t${path}\t${source}\n")
    endif()
  endforeach()
  if(component IN_LIST ZINDRA_INSTALL_COMPONENTS)
    list(APPEND ZINDRA_INSTALL_PATHS ${path})
  endif()
endforeach()

# An install to a real prefix keeps its record there, written before the
# copies and completed after them (cmake/install_record.cmake).
install(CODE "set(ZINDRA_RECORD_STEP begin)\nset(ZINDRA_RECORD_PATHS \"${record_files}\")" COMPONENT record)
install(SCRIPT cmake/install_record.cmake COMPONENT record)

set(docs "")
foreach(entry IN LISTS ZINDRA_INSTALLED_FILES)
  zindra_installed_entry("${entry}")
  set(exclude "")
  if(NOT component IN_LIST ZINDRA_INSTALL_COMPONENTS)
    if(NOT component IN_LIST ZINDRA_DEB_COMPONENTS AND NOT component IN_LIST ZINDRA_RPM_COMPONENTS)
      continue()
    endif()
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  if(source MATCHES "^target:(.*)")
    install(TARGETS ${CMAKE_MATCH_1} RUNTIME DESTINATION ${dir} COMPONENT ${component} ${exclude})
  elseif(source MATCHES "^(generated|configured):(.*)")
    install(FILES ${ZINDRA_GENERATED_DIR}/${CMAKE_MATCH_2} DESTINATION ${dir} RENAME ${name}
            COMPONENT ${component} ${exclude})
    if(CMAKE_MATCH_1 STREQUAL "generated")
      list(APPEND docs ${ZINDRA_GENERATED_DIR}/${CMAKE_MATCH_2})
    endif()
  elseif(source MATCHES "^source:(.*)")
    install(FILES ${CMAKE_MATCH_1} DESTINATION ${dir} RENAME ${name} COMPONENT ${component} ${exclude})
  endif()
endforeach()
# The generated files an install copies (cmake/generated_files.cmake).
list(REMOVE_DUPLICATES docs)
add_custom_target(zindra_generated ALL DEPENDS ${docs})

install(CODE "set(ZINDRA_RECORD_STEP end)\nset(ZINDRA_RECORD_PATHS \"\${CMAKE_INSTALL_MANIFEST_FILES}\")"
        COMPONENT record)
install(SCRIPT cmake/install_record.cmake COMPONENT record)

# The install directory and name of a plain install's file, given its
# source (generated:zindra.1.gz).
function(zindra_install_path var wanted)
  foreach(entry IN LISTS ZINDRA_INSTALLED_FILES)
    zindra_installed_entry("${entry}")
    if(source STREQUAL wanted AND component IN_LIST ZINDRA_INSTALL_COMPONENTS)
      set(${var} ${dir}/${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no installed file is made from ${wanted}")
endfunction()
