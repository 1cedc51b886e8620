# The manual page and the shell completions, generated at build time from
# the program's own option table into ${CMAKE_BINARY_DIR}/generated
# (CONTRIBUTING.md, "The manual page and the completions").
set(ZINDRA_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(generator_sources cmd/zindra/generated_file.cpp)
add_executable(zindra_manpage cmd/zindra/installed_manpage.cpp ${generator_sources})
target_link_libraries(zindra_manpage PRIVATE zindra_table zindra_identity zindra_hardening)
add_executable(zindra_completion cmd/zindra/completion_script.cpp ${generator_sources})
target_link_libraries(zindra_completion PRIVATE zindra_table zindra_identity zindra_hardening)

# The generators that make the files: a native build runs the ones it has
# just built; a cross build, emulator or not, runs the same two built for
# the build machine in a sub-build (PACKAGING.md, "Cross builds").
if(CMAKE_CROSSCOMPILING)
  # Configured once, built again whenever the target's generators relink; the
  # touch dates the generators by this step, so that a sub-build with nothing
  # to do leaves them up to date.
  set(ZINDRA_NATIVE_GENERATORS_DIR ${CMAKE_CURRENT_BINARY_DIR}/native-generators CACHE PATH
      "Where a cross build builds the generators for the build machine")
  set(native_dir ${ZINDRA_NATIVE_GENERATORS_DIR})
  set(manpage_generator ${native_dir}/zindra_manpage)
  set(completion_generator ${native_dir}/zindra_completion)
  add_custom_command(
    OUTPUT ${native_dir}/CMakeCache.txt
    COMMAND
      ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CPPFLAGS --unset=CFLAGS --unset=CXXFLAGS
      --unset=LDFLAGS --unset=CMAKE_TOOLCHAIN_FILE --unset=CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${native_dir} -G ${CMAKE_GENERATOR}
      -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM} -DZINDRA_TESTS=OFF
    COMMENT "Configuring the generators for the build machine"
    VERBATIM)
  # Under make, the outer make's job server does not reach this step, so
  # the sub-build's make runs one job at a time (a dozen files) rather than
  # warn that it cannot share the outer jobs.
  add_custom_command(
    OUTPUT ${manpage_generator} ${completion_generator}
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS
      ${CMAKE_COMMAND} --build ${native_dir} --target zindra_manpage zindra_completion
    COMMAND ${CMAKE_COMMAND} -E touch ${manpage_generator} ${completion_generator}
    DEPENDS ${native_dir}/CMakeCache.txt zindra_manpage zindra_completion
    COMMENT "Building the generators for the build machine"
    VERBATIM)
  set(manpage_depends ${manpage_generator})
  set(completion_depends ${completion_generator})
else()
  set(manpage_generator $<TARGET_FILE:zindra_manpage>)
  set(completion_generator $<TARGET_FILE:zindra_completion>)
  set(manpage_depends zindra_manpage)
  set(completion_depends zindra_completion)
endif()

# The page, and the page compressed as it is installed (gzip -n: no name or
# time in the header, so a rebuild gives the same bytes).
add_custom_command(
  OUTPUT ${ZINDRA_GENERATED_DIR}/zindra.1 ${ZINDRA_GENERATED_DIR}/zindra.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZINDRA_GENERATED_DIR}
  COMMAND ${manpage_generator} ${ZINDRA_SOURCE_DATE_EPOCH} ${ZINDRA_GENERATED_DIR}/zindra.1
  COMMAND gzip -9 -n -k -f ${ZINDRA_GENERATED_DIR}/zindra.1
  DEPENDS ${manpage_depends}
  COMMENT "Generating the manual page"
  VERBATIM)
set(completion_bash zindra.bash)
set(completion_zsh _zindra)
set(completion_fish zindra.fish)
foreach(shell IN ITEMS bash zsh fish)
  set(file ${completion_${shell}})
  add_custom_command(
    OUTPUT ${ZINDRA_GENERATED_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZINDRA_GENERATED_DIR}
    COMMAND ${completion_generator} ${shell} ${ZINDRA_GENERATED_DIR}/${file}
    DEPENDS ${completion_depends}
    COMMENT "Generating the ${shell} completion"
    VERBATIM)
endforeach()
