# Read by cpack: a cross build's Depends, from dpkg-shlibdeps over the cross
# toolchain's libraries (PACKAGING.md, "Debian package"), whose "libc6:arm64"
# and "libgcc-s1-arm64-cross" become the unqualified names a native build has.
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
# The dynamic loader is a library the program needs too; the cross toolchain
# keeps it under its own root (a library directory's parent), not always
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
