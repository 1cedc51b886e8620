# The manual page and the shell completions, generated at build time from
# the program's own option table (cmd/zindra/installed_manpage.cpp and
# cmd/zindra/completion_script.cpp), so that they never drift from it.
# They go into ${CMAKE_BINARY_DIR}/generated; the page carries the date of
# ZINDRA_SOURCE_DATE_EPOCH (cmake/source_date.cmake).
set(ZINDRA_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
# The build runs two of the programs it has just built; a cross build runs
# them through its emulator.
set(run_built ${CMAKE_CROSSCOMPILING_EMULATOR})
add_executable(zindra_manpage cmd/zindra/installed_manpage.cpp)
target_link_libraries(zindra_manpage PRIVATE zindra_table zindra_identity)
add_custom_command(
  OUTPUT ${ZINDRA_GENERATED_DIR}/zindra.1 ${ZINDRA_GENERATED_DIR}/zindra.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZINDRA_GENERATED_DIR}
  COMMAND sh -c "out=$0; \"$@\" > \"$out\" && gzip -9n < \"$out\" > \"$out.gz\""
          ${ZINDRA_GENERATED_DIR}/zindra.1 ${run_built} $<TARGET_FILE:zindra_manpage>
          ${ZINDRA_SOURCE_DATE_EPOCH}
  DEPENDS zindra_manpage
  COMMENT "Generating the manual page"
  VERBATIM)
add_executable(zindra_completion cmd/zindra/completion_script.cpp)
target_link_libraries(zindra_completion PRIVATE zindra_table zindra_identity)
set(completion_bash zindra.bash)
set(completion_zsh _zindra)
set(completion_fish zindra.fish)
foreach(shell IN ITEMS bash zsh fish)
  set(file ${completion_${shell}})
  add_custom_command(
    OUTPUT ${ZINDRA_GENERATED_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZINDRA_GENERATED_DIR}
    COMMAND sh -c "out=$0; \"$@\" > \"$out\"" ${ZINDRA_GENERATED_DIR}/${file} ${run_built}
            $<TARGET_FILE:zindra_completion> ${shell}
    DEPENDS zindra_completion
    COMMENT "Generating the ${shell} completion"
    VERBATIM)
endforeach()
add_custom_target(zindra_docs ALL
  DEPENDS ${ZINDRA_GENERATED_DIR}/zindra.1.gz ${ZINDRA_GENERATED_DIR}/zindra.bash ${ZINDRA_GENERATED_DIR}/_zindra
          ${ZINDRA_GENERATED_DIR}/zindra.fish)
