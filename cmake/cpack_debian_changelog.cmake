# Run by cpack after it has staged the Debian package's files: writes the
# package's changelog.gz, signed by the maintainer that this packaging run
# names (so that `cpack -D CPACK_DEBIAN_PACKAGE_MAINTAINER=...` signs it too).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/zindra")
file(MAKE_DIRECTORY "${doc}")
set(ZINDRA_VERSION "${CPACK_PACKAGE_VERSION}")
set(ZINDRA_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
# rw-r--r--, whatever the mode of the source file.
configure_file("${CPACK_ZINDRA_SOURCE_DIR}/packaging/debian/changelog.in" "${doc}/changelog" @ONLY
               NO_SOURCE_PERMISSIONS)
execute_process(COMMAND gzip -9nf "${doc}/changelog" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip of the Debian changelog failed")
endif()
