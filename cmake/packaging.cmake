# What `cmake --install` puts where, and the Debian package of that tree.
# The manual page and the shell completions are generated at build time by
# running the built program, so that they never drift from it.
include(GNUInstallDirs)

set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${generated}/zindra.1
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  # Run under the name zindra: the page names the program by its argv[0].
  COMMAND sh -c "exec \"$0\" --create-manpage > \"$1\"" $<TARGET_FILE:zindra> ${generated}/zindra.1
  DEPENDS zindra
  COMMENT "Generating the manual page"
  VERBATIM)
add_custom_command(
  OUTPUT ${generated}/zindra.bash ${generated}/_zindra ${generated}/zindra.fish
  COMMAND ${PROJECT_SOURCE_DIR}/tools/gen-completions $<TARGET_FILE:zindra> ${generated}
  DEPENDS zindra ${PROJECT_SOURCE_DIR}/tools/gen-completions
  COMMENT "Generating the shell completions"
  VERBATIM)
add_custom_target(zindra_docs ALL
  DEPENDS ${generated}/zindra.1 ${generated}/zindra.bash ${generated}/_zindra
          ${generated}/zindra.fish)

install(TARGETS zindra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(FILES ${generated}/zindra.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
install(FILES ${generated}/zindra.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME zindra COMPONENT main)
install(FILES ${generated}/zindra.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
        COMPONENT main)
# zsh looks in site-functions on most systems; Debian's zsh looks in
# vendor-completions instead, so the package installs the other component.
install(FILES ${generated}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
        COMPONENT zsh_site)
install(FILES ${generated}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
        COMPONENT zsh_debian EXCLUDE_FROM_ALL)

set(ZINDRA_MAINTAINER "zindra developers <zindra@localhost>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME zindra)
set(CPACK_PACKAGE_VERSION ${ZINDRA_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZINDRA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count the line feeds of a fixed input file, tracing every read")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "zindra scans a GNU-style command line against its registry of options,\n"
    "answers help, version, option-list and manual-page requests, and counts\n"
    "the line feeds of main.cpp in the working directory, writing a timestamped\n"
    "trace line to standard error for every character it reads.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZINDRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS AND NOT ZINDRA_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};zindra;main;/" "${CMAKE_BINARY_DIR};zindra;zsh_debian;/")
include(CPack)
