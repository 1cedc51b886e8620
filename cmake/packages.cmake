# The Debian and RPM packages of the install tree, made by CPack; what each
# package takes of the install is in cmake/cpack_project.cmake.
set(ZINDRA_MAINTAINER "zindra developers <zindra@localhost>" CACHE STRING
    "Maintainer of the Debian package: a name and a mail address that reaches them")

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

include(cmake/package_architecture.cmake)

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
