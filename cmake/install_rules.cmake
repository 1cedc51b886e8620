# What `cmake --install` puts where.
#
# Components: main (the program, its manual page, the bash and fish
# completions), zsh_site (zsh's usual directory) and license go into a plain
# install; the packages pick their own (see cmake/cpack_project.cmake).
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

install(TARGETS zindra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(FILES ${ZINDRA_GENERATED_DIR}/zindra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
install(FILES ${ZINDRA_GENERATED_DIR}/zindra.bash DESTINATION ${ZINDRA_BASH_COMPLETION_DIR} RENAME zindra
        COMPONENT main)
install(FILES ${ZINDRA_GENERATED_DIR}/zindra.fish DESTINATION ${ZINDRA_FISH_COMPLETION_DIR} COMPONENT main)
install(FILES ${ZINDRA_GENERATED_DIR}/_zindra DESTINATION ${ZINDRA_ZSH_COMPLETION_DIR} COMPONENT zsh_site)
# The packages put it where their distributions' zsh looks, whatever the
# setting: Debian's in vendor-completions, the RPM distributions' in
# site-functions.
install(FILES ${ZINDRA_GENERATED_DIR}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
        COMPONENT zsh_debian EXCLUDE_FROM_ALL)
install(FILES ${ZINDRA_GENERATED_DIR}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
        COMPONENT zsh_rpm EXCLUDE_FROM_ALL)
if(ZINDRA_INSTALL_LICENSE)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
endif()
# Where each distribution wants the licence and the package's own notes.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/zindra
        COMPONENT rpm_license EXCLUDE_FROM_ALL)
install(FILES packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zindra COMPONENT debian EXCLUDE_FROM_ALL)
