# The hardening flags that distributions build every C and C++ program
# with, for g++ and clang alike, and the program's link.  Sanitizer and
# fuzz builds bring their own instrumentation and take none of these.
#
# What each flag and link needs is asked of the toolchain, never read off a
# list of targets: a flag goes in when the compiler takes it, the static
# PIE when it links.  ZINDRA_LINK records what the program gets:
#   static-pie  a static position-independent executable (where the C
#               library ships the self-relocating start file, rcrt1.o)
#   static      a static executable at a fixed address (the best static
#               link where there is no rcrt1.o)
#   pie         a dynamically linked position-independent executable
#   dynamic     a dynamically linked executable, without hardening
# ZINDRA_HAVE_RELR records whether a static PIE packs its relocations.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

option(ZINDRA_HARDEN "Build with the distributions' hardening flags" ON)
if(ZINDRA_SANITIZE OR ZINDRA_FUZZ)
  set(ZINDRA_HARDEN OFF)
endif()

# The flags a distribution brought (empty in the project's own builds).
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_compile "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(given_link "${CMAKE_EXE_LINKER_FLAGS}")

# ZINDRA_PROTECTIONS: what the program is built with, asked for by the
# project or by the distribution's flags; the hardening test checks each.
set(ZINDRA_PROTECTIONS "")

# Adds the compile flag for `protection` unless the given flags already
# decide it (`pattern` matches them, in either direction); either way the
# protection is expected when the given flags ask for it (`asked`).
function(zindra_protect protection flag pattern asked)
  if(given_compile MATCHES "${asked}")
    list(APPEND ZINDRA_PROTECTIONS ${protection})
  elseif(ZINDRA_HARDEN AND NOT given_compile MATCHES "${pattern}")
    string(MAKE_C_IDENTIFIER "ZINDRA_HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
      add_compile_options(${flag})
      list(APPEND ZINDRA_PROTECTIONS ${protection})
    endif()
  endif()
  set(ZINDRA_PROTECTIONS ${ZINDRA_PROTECTIONS} PARENT_SCOPE)
endfunction()

zindra_protect(stack-protector -fstack-protector-strong "-f(no-)?stack-protector"
               "-fstack-protector(-strong|-all)?( |$)")
zindra_protect(stack-clash -fstack-clash-protection "-f(no-)?stack-clash-protection"
               "-fstack-clash-protection")
zindra_protect(cf-protection -fcf-protection "-f(no-)?cf-protection" "-fcf-protection(=full)?( |$)")
if(ZINDRA_HARDEN)
  add_compile_options(-fPIE -Wformat -Werror=format-security)
endif()

# Source fortification needs the optimiser; level 3 needs the compiler's
# dynamic object sizes.  A level the given flags set stays.
if(given_compile MATCHES "-D_FORTIFY_SOURCE=[1-9]")
  list(APPEND ZINDRA_PROTECTIONS fortify)
elseif(ZINDRA_HARDEN AND NOT given_compile MATCHES "_FORTIFY_SOURCE")
  check_cxx_source_compiles(
    "int main(int c, char**) { char b[8]; return (int)__builtin_dynamic_object_size(b + c, 0); }"
    ZINDRA_HAVE_DYNAMIC_OBJECT_SIZE)
  if(ZINDRA_HAVE_DYNAMIC_OBJECT_SIZE)
    set(fortify 3)
  else()
    set(fortify 2)
  endif()
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${fortify}>")
  if(NOT build_type STREQUAL "DEBUG")
    list(APPEND ZINDRA_PROTECTIONS fortify)
  endif()
endif()

# The linker's protections, likewise.
foreach(protection IN ITEMS relro now noexecstack)
  if(given_link MATCHES "-z,${protection}( |,|$)|-z ${protection}")
    list(APPEND ZINDRA_PROTECTIONS ${protection})
  elseif(ZINDRA_HARDEN AND NOT given_link MATCHES "-z,(no)?${protection}|-z (no)?${protection}")
    add_link_options(-Wl,-z,${protection})
    list(APPEND ZINDRA_PROTECTIONS ${protection})
  endif()
endforeach()

# Links a small C++ program with the given link options; the result goes
# into the variable `result`.  A warning fails the check, so that a flag
# the linker only warns about and then ignores counts as missing (ld's
# "-z pack-relative-relocs ignored" is not made fatal by --fatal-warnings).
function(zindra_check_link result)
  set(CMAKE_REQUIRED_FLAGS -fPIE)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  check_cxx_source_compiles(
    "#include <string>\nint main(int c, char** v) { return static_cast<int>(std::string(v[0]).size()) + c; }"
    ${result} FAIL_REGEX "[Ww]arning")
endfunction()

if(ZINDRA_STATIC AND ZINDRA_HARDEN)
  zindra_check_link(ZINDRA_HAVE_STATIC_PIE -static-pie)
  if(ZINDRA_HAVE_STATIC_PIE)
    set(ZINDRA_LINK static-pie)
    # A static PIE relocates itself at start-up.  Compact relative
    # relocations (DT_RELR) keep that work, and the pages it touches, small.
    zindra_check_link(ZINDRA_HAVE_RELR -static-pie -Wl,-z,pack-relative-relocs)
  else()
    set(ZINDRA_LINK static)
  endif()
elseif(ZINDRA_STATIC)
  set(ZINDRA_LINK static)
elseif(ZINDRA_HARDEN)
  set(ZINDRA_LINK pie)
  # Every program of the build links position-independent, the helpers and
  # tests too, with the flags a hardening log check looks for.
  add_link_options(-fPIE -pie)
else()
  set(ZINDRA_LINK dynamic)
endif()
if(NOT ZINDRA_LINK STREQUAL "static-pie")
  set(ZINDRA_HAVE_RELR OFF)
endif()
message(STATUS "zindra links as: ${ZINDRA_LINK}, packed relocations: ${ZINDRA_HAVE_RELR}")

# Dropping unused sections keeps the program, and what start-up touches,
# small; a distribution's build decides that for itself.
if(NOT ZINDRA_DISTRIBUTION_FLAGS)
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

function(zindra_link_program target)
  if(NOT ZINDRA_DISTRIBUTION_FLAGS)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()
  if(ZINDRA_LINK STREQUAL "static-pie")
    target_link_options(${target} PRIVATE -static-pie)
  elseif(ZINDRA_LINK STREQUAL "static")
    target_link_options(${target} PRIVATE -static)
  endif()
  if(ZINDRA_HAVE_RELR)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
