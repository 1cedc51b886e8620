# Read by cpack (from cmake/cpack_project.cmake) for the Debian package of
# a cross build's dynamic program: its Depends, from dpkg-shlibdeps told the
# target's architecture and where the target's libraries are.  The cross
# toolchain's library packages (libc6-arm64-cross, the build machine's
# copies of the target's libc6) carry shlibs and symbols files that name
# either the target's own package, qualified by its architecture
# ("libc6:arm64 (>= 2.36)"), or the copy ("libgcc-s1-arm64-cross (>= 3.0)");
# the package, itself of that architecture, depends on the target's own
# packages, unqualified, as a native build's would.
set(arch ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
if(DEFINED CPACK_PACKAGE_DIRECTORY)
  set(scratch ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
else()
  set(scratch ${CPACK_ZINDRA_BUILD_DIR}/_CPack_Packages/shlibdeps)
endif()
# dpkg-shlibdeps runs in a source package's top directory.
file(MAKE_DIRECTORY ${scratch}/debian)
file(TOUCH ${scratch}/debian/control)
set(search "")
# The program's interpreter, the dynamic loader, is one of the libraries it
# needs; the cross toolchain keeps it under its own root (the parent of a
# library directory), where the target keeps it under /, and not always
# beside the other libraries (mips64el's /lib64/ld.so.1).
execute_process(COMMAND ${CPACK_ZINDRA_READELF} -lW ${CPACK_ZINDRA_PROGRAM} OUTPUT_VARIABLE headers)
string(REGEX MATCH "program interpreter: ([^]]+)\\]" interpreter "${headers}")
set(interpreter "${CMAKE_MATCH_1}")
foreach(dir IN LISTS CPACK_ZINDRA_LIBRARY_DIRS)
  list(APPEND search -l${dir})
  get_filename_component(root ${dir} DIRECTORY)
  if(interpreter AND EXISTS ${root}${interpreter})
    get_filename_component(loader_dir ${root}${interpreter} DIRECTORY)
    list(APPEND search -l${loader_dir})
  endif()
endforeach()
list(REMOVE_DUPLICATES search)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C DEB_HOST_ARCH=${arch} ${CPACK_ZINDRA_SHLIBDEPS} ${search}
                        -O ${CPACK_ZINDRA_PROGRAM}
                WORKING_DIRECTORY ${scratch} OUTPUT_VARIABLE depends ERROR_VARIABLE errors RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR NOT depends MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps for ${arch} failed: ${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
string(REPLACE ":${arch}" "" depends "${depends}")
string(REPLACE "-${arch}-cross" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
file(REMOVE_RECURSE ${scratch})
