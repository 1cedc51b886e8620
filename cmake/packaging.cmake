# What `cmake --install` puts where, and the Debian and RPM packages of that
# tree.  The manual page and the shell completions are generated at build
# time from the program's own option table, so that they never drift from it.
#
# Components: main (the program, its manual page, the bash and fish
# completions), zsh_site (zsh's usual directory) and license go into a plain
# install; the packages pick their own (see cmake/cpack_project.cmake).
include(GNUInstallDirs)

# The time the build stands for, as the reproducible-builds convention has
# it: SOURCE_DATE_EPOCH from the environment, else the last commit's time,
# else now.  The installed manual page shows its date in UTC, and every
# file in the packages carries it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZINDRA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE ZINDRA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
  if(NOT ZINDRA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP ZINDRA_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)  # a new commit: a new time
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
  endif()
endif()

set(ZINDRA_MAINTAINER "zindra developers <zindra@localhost>" CACHE STRING
    "Maintainer of the Debian package: a name and a mail address that reaches them")

set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_executable(zindra_manpage cmd/zindra/installed_manpage.cpp)
target_link_libraries(zindra_manpage PRIVATE zindra_table)
target_compile_definitions(zindra_manpage PRIVATE ZINDRA_VERSION="${ZINDRA_VERSION}")
add_custom_command(
  OUTPUT ${generated}/zindra.1 ${generated}/zindra.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND sh -c "\"$0\" \"$1\" > \"$2\" && gzip -9n < \"$2\" > \"$2.gz\""
          $<TARGET_FILE:zindra_manpage> ${ZINDRA_SOURCE_DATE_EPOCH} ${generated}/zindra.1
  DEPENDS zindra_manpage
  COMMENT "Generating the manual page"
  VERBATIM)
add_custom_command(
  OUTPUT ${generated}/zindra.bash ${generated}/_zindra ${generated}/zindra.fish
  COMMAND ${PROJECT_SOURCE_DIR}/tools/gen-completions $<TARGET_FILE:zindra> ${generated}
  DEPENDS zindra ${PROJECT_SOURCE_DIR}/tools/gen-completions
  COMMENT "Generating the shell completions"
  VERBATIM)
add_custom_target(zindra_docs ALL
  DEPENDS ${generated}/zindra.1.gz ${generated}/zindra.bash ${generated}/_zindra
          ${generated}/zindra.fish)

install(TARGETS zindra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(FILES ${generated}/zindra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
install(FILES ${generated}/zindra.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME zindra COMPONENT main)
install(FILES ${generated}/zindra.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
        COMPONENT main)
# zsh looks in site-functions on most systems; Debian's zsh looks in
# vendor-completions instead.
install(FILES ${generated}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
        COMPONENT zsh_site)
install(FILES ${generated}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
        COMPONENT zsh_debian EXCLUDE_FROM_ALL)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
# Where each distribution wants the licence and the package's own notes.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/zindra
        COMPONENT rpm_license EXCLUDE_FROM_ALL)
install(FILES packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zindra COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/debian/zindra.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zindra
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME zindra)
set(CPACK_PACKAGE_VERSION ${ZINDRA_VERSION})
set(CPACK_PACKAGE_VENDOR "the zindra developers")
set(CPACK_PACKAGE_CONTACT ${ZINDRA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count the line feeds of a fixed input file, tracing every read")
# The long description of both packages, in lines of at most 80 as both
# formats want.
set(CPACK_PACKAGE_DESCRIPTION
    "zindra scans a GNU-style command line against its registry of options,\n"
    "answers help, version, option-list and manual-page requests, and counts\n"
    "the line feeds of main.cpp in the working directory, writing a timestamped\n"
    "trace line to standard error for every character it reads.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake)
set(CPACK_ZINDRA_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_ZINDRA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_ZINDRA_SOURCE_DATE_EPOCH ${ZINDRA_SOURCE_DATE_EPOCH})
# The Debian changelog is written when the package is made, by its maintainer.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_debian_changelog.cmake)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZINDRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS AND NOT ZINDRA_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
# CPack's RPM takes its description from a file unless given this.
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_SUMMARY "Count the line feeds of a fixed input file, tracing every read")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_SOURCE_DIR}/packaging/rpm/changelog)
set(CPACK_RPM_USER_FILELIST "%license /usr/share/licenses/zindra/LICENSE")
# Directories that the system's own packages own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/bash-completion /usr/share/bash-completion/completions /usr/share/fish
    /usr/share/fish/vendor_completions.d /usr/share/zsh /usr/share/zsh/site-functions
    /usr/share/licenses /usr/share/man /usr/share/man/man1)
# The build time and every file's time from SOURCE_DATE_EPOCH, and no host
# name, so that a rebuild gives the same package.
set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define _buildhost reproducible\n%define use_source_date_epoch_as_buildtime 1\n%define clamp_mtime_to_source_date_epoch 1\n%define source_date_epoch_from_changelog 0\n%define _build_id_links none\n%define packager ${ZINDRA_MAINTAINER}")
include(CPack)
