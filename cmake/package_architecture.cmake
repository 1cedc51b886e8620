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
