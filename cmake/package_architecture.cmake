# In a cross build the packages carry the target's architecture, not the
# build machine's that CPack would take: the compiler's triplet, looked up in
# packaging/architectures.tsv (PACKAGING.md, "Architectures").
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE triplet
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(table ${PROJECT_SOURCE_DIR}/packaging/architectures.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^[^#]")
  foreach(row IN LISTS rows)
    # debian, rpm, triplet, match, ...
    string(REPLACE "\t" ";" row "${row}")
    list(GET row 3 pattern)
    if(triplet MATCHES "${pattern}")
      list(GET row 0 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
      list(GET row 1 CPACK_RPM_PACKAGE_ARCHITECTURE)
      break()
    endif()
  endforeach()
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(WARNING "no package architecture known for the target ${triplet}")
  endif()
endif()
