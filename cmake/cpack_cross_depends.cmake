# Read by cpack (from cmake/cpack_project.cmake): the Depends of a cross
# build's dynamic Debian package, from dpkg-shlibdeps run over the cross
# toolchain's libraries (PACKAGING.md, "Debian package").  Those name the
# target's packages as "libc6:arm64" or "libgcc-s1-arm64-cross"; the
# package depends on them unqualified, as a native build's does.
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
