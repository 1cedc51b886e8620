# What `cmake --install` puts where, and the Debian and RPM packages of that
# tree.  The manual page and the shell completions are generated at build
# time from the program's own option table, so that they never drift from it.
# (cmd/zindra/installed_manpage.cpp and cmd/zindra/completion_script.cpp).
#
# Components: main (the program, its manual page, the bash and fish
# completions), zsh_site (zsh's usual directory) and license go into a plain
# install; the packages pick their own (see cmake/cpack_project.cmake).
include(GNUInstallDirs)

# The time the build stands for, as the reproducible-builds convention has
# it: SOURCE_DATE_EPOCH from the environment; else, in a release tarball,
# the commit's time that `make dist` recorded in SOURCE_DATE_EPOCH; else,
# in a git work tree whose top is this source tree, the last commit's time
# (not that of some other repository the sources were unpacked into); else
# now.  The installed manual page shows its date in UTC, and every file in
# the packages carries it.
set(release_epoch ${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZINDRA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(EXISTS ${release_epoch})
  file(STRINGS ${release_epoch} ZINDRA_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_epoch})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(top)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" here)
    endif()
    if(top AND top STREQUAL here)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                      OUTPUT_VARIABLE ZINDRA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
    endif()
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)  # a new commit: a new time
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
  endif()
endif()
if(NOT ZINDRA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  string(TIMESTAMP ZINDRA_SOURCE_DATE_EPOCH "%s" UTC)
endif()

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

set(ZINDRA_MAINTAINER "zindra developers <zindra@localhost>" CACHE STRING
    "Maintainer of the Debian package: a name and a mail address that reaches them")

set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
# The build runs two of the programs it has just built; a cross build runs
# them through its emulator.
set(run_built ${CMAKE_CROSSCOMPILING_EMULATOR})
add_executable(zindra_manpage cmd/zindra/installed_manpage.cpp)
target_link_libraries(zindra_manpage PRIVATE zindra_table zindra_identity)
add_custom_command(
  OUTPUT ${generated}/zindra.1 ${generated}/zindra.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND sh -c "out=$0; \"$@\" > \"$out\" && gzip -9n < \"$out\" > \"$out.gz\""
          ${generated}/zindra.1 ${run_built} $<TARGET_FILE:zindra_manpage>
          ${ZINDRA_SOURCE_DATE_EPOCH}
  DEPENDS zindra_manpage
  COMMENT "Generating the manual page"
  VERBATIM)
add_executable(zindra_completion cmd/zindra/completion_script.cpp)
target_link_libraries(zindra_completion PRIVATE zindra_table zindra_identity)
set(completion_bash zindra.bash)
set(completion_zsh _zindra)
set(completion_fish zindra.fish)
foreach(shell IN ITEMS bash zsh fish)
  set(file ${completion_${shell}})
  add_custom_command(
    OUTPUT ${generated}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND sh -c "out=$0; \"$@\" > \"$out\"" ${generated}/${file} ${run_built}
            $<TARGET_FILE:zindra_completion> ${shell}
    DEPENDS zindra_completion
    COMMENT "Generating the ${shell} completion"
    VERBATIM)
endforeach()
add_custom_target(zindra_docs ALL
  DEPENDS ${generated}/zindra.1.gz ${generated}/zindra.bash ${generated}/_zindra
          ${generated}/zindra.fish)

install(TARGETS zindra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(FILES ${generated}/zindra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
install(FILES ${generated}/zindra.bash DESTINATION ${ZINDRA_BASH_COMPLETION_DIR} RENAME zindra
        COMPONENT main)
install(FILES ${generated}/zindra.fish DESTINATION ${ZINDRA_FISH_COMPLETION_DIR} COMPONENT main)
install(FILES ${generated}/_zindra DESTINATION ${ZINDRA_ZSH_COMPLETION_DIR} COMPONENT zsh_site)
# The packages put it where their distributions' zsh looks, whatever the
# setting: Debian's in vendor-completions, the RPM distributions' in
# site-functions.
install(FILES ${generated}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
        COMPONENT zsh_debian EXCLUDE_FROM_ALL)
install(FILES ${generated}/_zindra DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
        COMPONENT zsh_rpm EXCLUDE_FROM_ALL)
if(ZINDRA_INSTALL_LICENSE)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
endif()
# Where each distribution wants the licence and the package's own notes.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/zindra
        COMPONENT rpm_license EXCLUDE_FROM_ALL)
install(FILES packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zindra COMPONENT debian EXCLUDE_FROM_ALL)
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
zindra_lint_file(${generated}/zindra.lintian-overrides ${PROJECT_SOURCE_DIR}/packaging/debian
                 lintian-overrides)
zindra_lint_file(${generated}/zindra.rpmlintrc ${PROJECT_SOURCE_DIR}/packaging/rpm rpmlintrc)
install(FILES ${generated}/zindra.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zindra
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME zindra)
set(CPACK_PACKAGE_VERSION ${ZINDRA_VERSION})
set(CPACK_PACKAGE_VENDOR "the zindra developers")
set(CPACK_PACKAGE_CONTACT ${ZINDRA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZINDRA_SUMMARY}")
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

# The packages carry the architecture of the program they hold: in a cross
# build, the target's, which CPack would otherwise take from the machine
# that builds.  The compiler's triplet names it.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE triplet
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  # triplet's processor pattern, Debian's name, RPM's name
  set(architectures
      "^x86_64-\;amd64\;x86_64" "^aarch64-\;arm64\;aarch64" "^arm.*-gnueabihf$\;armhf\;armv7hl"
      "^i[3-6]86-\;i386\;i686" "^s390x-\;s390x\;s390x" "^powerpc64le-\;ppc64el\;ppc64le"
      "^mips64el-\;mips64el\;mips64el" "^riscv64-\;riscv64\;riscv64")
  foreach(entry IN LISTS architectures)
    list(GET entry 0 pattern)
    if(triplet MATCHES "${pattern}")
      list(GET entry 1 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
      list(GET entry 2 CPACK_RPM_PACKAGE_ARCHITECTURE)
      break()
    endif()
  endforeach()
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(WARNING "no package architecture known for the target ${triplet}")
  endif()
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZINDRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS AND NOT ZINDRA_STATIC AND NOT CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
# CPack's RPM takes its description from a file unless given this.
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# RPM summaries start with a capital letter.
string(SUBSTRING "${ZINDRA_SUMMARY}" 0 1 first)
string(SUBSTRING "${ZINDRA_SUMMARY}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}")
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
