# The manual page and the shell completions, generated at build time from
# the program's own option table (cmd/zindra/installed_manpage.cpp and
# cmd/zindra/completion_script.cpp), so that they never drift from it.
# They go into ${CMAKE_BINARY_DIR}/generated; the page carries the date of
# ZINDRA_SOURCE_DATE_EPOCH (cmake/source_date.cmake).
set(ZINDRA_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(generator_sources cmd/zindra/generated_file.cpp)
add_executable(zindra_manpage cmd/zindra/installed_manpage.cpp ${generator_sources})
target_link_libraries(zindra_manpage PRIVATE zindra_table zindra_identity zindra_hardening)
add_executable(zindra_completion cmd/zindra/completion_script.cpp ${generator_sources})
target_link_libraries(zindra_completion PRIVATE zindra_table zindra_identity zindra_hardening)

# The generators that make the files.  A native build runs the ones it has
# just built.  A cross build runs nothing it built for the target: it builds
# the two generators again for the build machine, in a sub-build of this
# same source tree with the build machine's compiler (no toolchain file,
# none of the target's flags from the environment, no tests), and runs
# those.  It does so even when the toolchain file names an emulator, so
# that every cross build takes one route: the one tools/cross-test checks
# and Debian's cross builds, which have no emulator and no binfmt_misc,
# take.  The page and completions are then, by construction, the bytes a
# native build makes.  The tarball does not carry generated files instead:
# a packager's patch to the option table, or the SOURCE_DATE_EPOCH of the
# distribution's changelog, must reach the page, in a cross build as in a
# native one.  (The target's own generators are still built: the tests run
# the page's.)
if(CMAKE_CROSSCOMPILING)
  # As LLVM builds its native tools: the sub-build is configured once, and
  # built again whenever the target's generators are relinked, that is,
  # whenever a source of theirs changed; an up-to-date tree has nothing to
  # do.  The touch dates the generators by this step, so that a sub-build
  # with nothing to do leaves them newer than what they were made from.
  set(native_dir ${CMAKE_CURRENT_BINARY_DIR}/native-generators)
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
add_custom_target(zindra_docs ALL
  DEPENDS ${ZINDRA_GENERATED_DIR}/zindra.1.gz ${ZINDRA_GENERATED_DIR}/zindra.bash ${ZINDRA_GENERATED_DIR}/_zindra
          ${ZINDRA_GENERATED_DIR}/zindra.fish)
