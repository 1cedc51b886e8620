# Read by cpack for each generator: which install components go into which
# package, and the time every packaged file carries.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ZINDRA_SOURCE_DATE_EPOCH}")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(components main zsh_debian debian)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  set(components main zsh_rpm rpm_license)
else()
  set(components main zsh_site license)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component IN LISTS components)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_ZINDRA_BUILD_DIR};zindra;${component};/")
endforeach()
