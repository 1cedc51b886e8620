# The hardening flags that distributions build every C and C++ program
# with, for g++ and clang alike.  Sanitizer and fuzz builds bring their own
# instrumentation and take none of these.
#
# Position independence: every object is compiled -fPIE; the program links
# as a static PIE (-static-pie) by default, as an ordinary PIE with
# -DZINDRA_STATIC=OFF.  zindra_link_program() applies that to the program.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

option(ZINDRA_HARDEN "Build with the distributions' hardening flags" ON)
if(ZINDRA_SANITIZE OR ZINDRA_FUZZ)
  set(ZINDRA_HARDEN OFF)
endif()

if(ZINDRA_HARDEN)
  add_compile_options(-fPIE -fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options(-fcf-protection)
  endif()
  # Source fortification needs the optimiser; level 3 needs the compiler's
  # dynamic object sizes.
  check_cxx_source_compiles(
    "int main(int c, char**) { char b[8]; return (int)__builtin_dynamic_object_size(b + c, 0); }"
    ZINDRA_HAVE_DYNAMIC_OBJECT_SIZE)
  if(ZINDRA_HAVE_DYNAMIC_OBJECT_SIZE)
    set(fortify 3)
  else()
    set(fortify 2)
  endif()
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${fortify}>")
  add_link_options(-Wl,-z,relro,-z,now -Wl,-z,noexecstack)
endif()

# A static PIE relocates itself at start-up.  Compact relative relocations
# (DT_RELR) and dropping unused sections keep that work, and the pages it
# touches, small.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ZINDRA_HAVE_RELR)
add_compile_options(-ffunction-sections -fdata-sections)

function(zindra_link_program target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  if(ZINDRA_STATIC AND ZINDRA_HARDEN)
    target_link_options(${target} PRIVATE -static-pie)
    if(ZINDRA_HAVE_RELR)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  elseif(ZINDRA_STATIC)
    target_link_options(${target} PRIVATE -static)
  elseif(ZINDRA_HARDEN)
    target_link_options(${target} PRIVATE -pie)
  endif()
endfunction()
