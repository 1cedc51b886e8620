# The hardening flags (zindra_hardening) and the program's link, each asked of
# the toolchain (PACKAGING.md, "Hardening").  ZINDRA_LINK: static-pie, static,
# pie or dynamic; ZINDRA_HAVE_RELR: whether a static PIE packs relocations.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(${CMAKE_CURRENT_LIST_DIR}/flag_states.cmake)

add_library(zindra_hardening INTERFACE)
# Position independence for every object and program of the build: a PIE
# takes only position-independent objects, and blhc looks for it on every
# compile and link.
add_library(zindra_pie INTERFACE)
target_link_libraries(zindra_hardening INTERFACE zindra_pie)

# What the flags that come before the project's own on every command (a
# distribution's, and the build type's) decide: a protection they decide
# either way stays as they have it.  The hardening test reads the same.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(ZINDRA_GIVEN_COMPILE_FLAGS "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(ZINDRA_GIVEN_LINK_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
zindra_flag_states(given "${ZINDRA_GIVEN_COMPILE_FLAGS}")
zindra_flag_states(given_link "${ZINDRA_GIVEN_COMPILE_FLAGS} ${ZINDRA_GIVEN_LINK_FLAGS}")

# Adds the compile flag for `protection` where the given flags leave it
# open and the compiler takes it.
function(zindra_protect protection flag)
  if(ZINDRA_HARDEN AND "${given.${protection}}" STREQUAL "")
    string(MAKE_C_IDENTIFIER "ZINDRA_HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
      target_compile_options(zindra_hardening INTERFACE ${flag})
    endif()
  endif()
endfunction()

zindra_protect(stack-protector -fstack-protector-strong)
zindra_protect(stack-clash -fstack-clash-protection)
zindra_protect(cf-protection -fcf-protection)
if(ZINDRA_HARDEN)
  target_compile_options(zindra_hardening INTERFACE -fPIE -Wformat -Werror=format-security)
  target_compile_options(zindra_pie INTERFACE -fPIE)
endif()

# Fortification only where the compiler optimises (glibc ignores it at -O0);
# level 3 needs dynamic object sizes.  A multi-config generator has no
# CMAKE_BUILD_TYPE: there each configuration's own flags decide.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(multi_config)
  set(fortified_configs "")
  foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${config}" upper)
    zindra_flag_states(config_given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    if(config_given.fortify STREQUAL "" AND NOT config_given.optimise MATCHES "^0?$")
      list(APPEND fortified_configs ${config})
    endif()
  endforeach()
  string(REPLACE ";" "," fortified_configs "${fortified_configs}")
  set(fortify_condition "$<CONFIG:${fortified_configs}>")
elseif(given.fortify STREQUAL "" AND NOT given.optimise MATCHES "^0?$")
  set(fortify_condition 1)
else()
  set(fortify_condition "")
endif()
if(ZINDRA_HARDEN AND NOT fortify_condition MATCHES "^(|\\$<CONFIG:>)$")
  check_cxx_source_compiles(
    "int main(int c, char**) { char b[8]; return (int)__builtin_dynamic_object_size(b + c, 0); }"
    ZINDRA_HAVE_DYNAMIC_OBJECT_SIZE)
  if(ZINDRA_HAVE_DYNAMIC_OBJECT_SIZE)
    set(fortify 3)
  else()
    set(fortify 2)
  endif()
  # -U first: a compiler that fortifies by itself would warn of a redefinition.
  target_compile_options(zindra_hardening INTERFACE
                         "$<${fortify_condition}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${fortify}>")
endif()

# The linker's protections, likewise.
foreach(protection IN ITEMS relro now noexecstack)
  if(ZINDRA_HARDEN AND "${given_link.${protection}}" STREQUAL "")
    target_link_options(zindra_hardening INTERFACE -Wl,-z,${protection})
  endif()
endforeach()

# Links a small program with the given options into `result`.  A warning
# fails the check: ld only warns "-z pack-relative-relocs ignored", and
# --fatal-warnings does not make that fatal.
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
  target_link_options(zindra_pie INTERFACE -fPIE -pie)
else()
  set(ZINDRA_LINK dynamic)
endif()
if(NOT ZINDRA_LINK STREQUAL "static-pie")
  set(ZINDRA_HAVE_RELR OFF)
endif()
message(STATUS "zindra links as: ${ZINDRA_LINK}, packed relocations: ${ZINDRA_HAVE_RELR}")

# Dropping unused sections keeps the program, and what start-up touches,
# small: the program's own code is compiled for it (and the program linked
# with --gc-sections); a distribution's build decides that for itself.
if(NOT ZINDRA_FLAGS_GIVEN)
  target_compile_options(zindra_hardening INTERFACE -ffunction-sections -fdata-sections)
endif()

function(zindra_link_program target)
  if(NOT ZINDRA_FLAGS_GIVEN)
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
