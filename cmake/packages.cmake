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
# formats want; the distributions' own packaging copies it.
set(description_file ${PROJECT_SOURCE_DIR}/packaging/description.txt)
file(READ ${description_file} CPACK_PACKAGE_DESCRIPTION)
string(REGEX REPLACE "\n$" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${description_file})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake)
set(CPACK_ZINDRA_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_ZINDRA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_ZINDRA_SOURCE_DATE_EPOCH ${ZINDRA_SOURCE_DATE_EPOCH})
set(CPACK_ZINDRA_INSTALL_COMPONENTS ${ZINDRA_INSTALL_COMPONENTS})
set(CPACK_ZINDRA_DEB_COMPONENTS ${ZINDRA_DEB_COMPONENTS})
set(CPACK_ZINDRA_RPM_COMPONENTS ${ZINDRA_RPM_COMPONENTS})
# The Debian changelog is written when the package is made, by its
# maintainer, and the lintian overrides then too, for the program it holds.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_debian_changelog.cmake
                            ${PROJECT_SOURCE_DIR}/cmake/cpack_lintian_overrides.cmake)
set(CPACK_ZINDRA_LINK ${ZINDRA_LINK})
set(CPACK_ZINDRA_LINTIAN "${ZINDRA_LINTIAN}")
set(CPACK_ZINDRA_READELF ${CMAKE_READELF})
if(NOT CPACK_ZINDRA_READELF)
  set(CPACK_ZINDRA_READELF readelf)
endif()
foreach(entry IN LISTS ZINDRA_INSTALLED_FILES)
  zindra_installed_entry("${entry}")
  if(NOT IS_ABSOLUTE ${dir})
    set(dir ${CPACK_PACKAGING_INSTALL_PREFIX}/${dir})
  endif()
  if(component IN_LIST ZINDRA_DEB_COMPONENTS AND source STREQUAL "target:zindra")
    set(CPACK_ZINDRA_PACKAGED_PROGRAM ${dir}/${name})
  elseif(component IN_LIST ZINDRA_DEB_COMPONENTS AND source STREQUAL "configured:zindra.lintian-overrides")
    set(CPACK_ZINDRA_PACKAGED_OVERRIDES ${dir}/${name})
  endif()
endforeach()

include(cmake/package_architecture.cmake)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZINDRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS AND NOT ZINDRA_STATIC AND NOT CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(DPKG_SHLIBDEPS AND NOT ZINDRA_STATIC)
  # CPack's own dpkg-shlibdeps would read the build machine's libraries; ours
  # reads the target's, where the cross compiler finds them (PACKAGING.md,
  # "Debian package").
  set(CPACK_ZINDRA_SHLIBDEPS ${DPKG_SHLIBDEPS})
  set(CPACK_ZINDRA_PROGRAM ${CMAKE_BINARY_DIR}/zindra)
  set(CPACK_ZINDRA_LIBRARY_DIRS "")
  foreach(library IN ITEMS libc.so.6 libstdc++.so.6 libgcc_s.so.1)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      file(REAL_PATH "${path}" path)
      get_filename_component(dir "${path}" DIRECTORY)
      list(APPEND CPACK_ZINDRA_LIBRARY_DIRS ${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES CPACK_ZINDRA_LIBRARY_DIRS)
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
# The RPM's changelog names this version.
configure_file(${PROJECT_SOURCE_DIR}/packaging/rpm/changelog.in ${ZINDRA_GENERATED_DIR}/rpm-changelog @ONLY
               NO_SOURCE_PERMISSIONS)
set(CPACK_RPM_CHANGELOG_FILE ${ZINDRA_GENERATED_DIR}/rpm-changelog)
set(CPACK_RPM_USER_FILELIST "%license /usr/share/licenses/zindra/LICENSE")
# The package owns the directories of its own name (licenses/zindra); the
# system's packages own every other directory above its files.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION "")
set(owned_dirs "")
foreach(entry IN LISTS ZINDRA_INSTALLED_FILES)
  zindra_installed_entry("${entry}")
  if(component IN_LIST ZINDRA_RPM_COMPONENTS)
    if(NOT IS_ABSOLUTE ${dir})
      set(dir ${CPACK_PACKAGING_INSTALL_PREFIX}/${dir})
    endif()
    while(NOT dir STREQUAL "/")
      get_filename_component(last ${dir} NAME)
      if(NOT last STREQUAL CPACK_PACKAGE_NAME)
        list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION ${dir})
      else()
        list(APPEND owned_dirs ${dir})
      endif()
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
  endif()
endforeach()
list(REMOVE_DUPLICATES CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION)
list(SORT CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION)
# The list for the tests and tools, with the directories the RPM owns
# (rpm-dir).
list(REMOVE_DUPLICATES owned_dirs)
foreach(dir IN LISTS owned_dirs)
  string(APPEND ZINDRA_INSTALLED_ROWS "rpm-dir\t${dir}\t\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/installed-files.tsv CONTENT "${ZINDRA_INSTALLED_ROWS}")
# The build time and every file's time from SOURCE_DATE_EPOCH, and no host
# name, so that a rebuild gives the same package.
set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define _buildhost reproducible\n%define use_source_date_epoch_as_buildtime 1\n%define clamp_mtime_to_source_date_epoch 1\n%define source_date_epoch_from_changelog 0\n%define _build_id_links none\n%define packager ${ZINDRA_MAINTAINER}")
include(CPack)
