# The one reader of what flags decide of each protection and of optimisation,
# for the build and its test (PACKAGING.md, "Hardening"); usage:
#   cmake -DFLAGS="..." -P cmake/flag_states.cmake
# prints NAME=VALUE for each NAME of ZINDRA_FLAG_STATES, VALUE empty where
# the flags leave it open:
#   stack-protector stack-clash cf-protection relro now noexecstack
#                   on or off (a partial -fcf-protection counts as off)
#   fortify         the _FORTIFY_SOURCE level, 0 where -U undefines it
#   optimise        what follows -O: 0, 1, 2, 3, s, z, g or fast
# The -z parts of -Wl,a,b and the -D and -U parts of -Wp,a,b count as
# flags, and -z, -D and -U may stand apart from their argument.
set(ZINDRA_FLAG_STATES stack-protector stack-clash cf-protection fortify optimise relro now
                       noexecstack)

# Each flag's pattern and the state it sets: protection, value, pattern.
set(zindra_flag_patterns
    "stack-protector\;on\;^-fstack-protector(-strong|-all)?$"
    "stack-protector\;off\;^-f(no-stack-protector|stack-protector-explicit)$"
    "stack-clash\;on\;^-fstack-clash-protection$" "stack-clash\;off\;^-fno-stack-clash-protection$"
    "cf-protection\;on\;^-fcf-protection(=full)?$" "cf-protection\;off\;^-fcf-protection=(none|branch|return|check)$"
    "fortify\;1\;^-D_FORTIFY_SOURCE$" "fortify\;0\;^-U_FORTIFY_SOURCE$"
    "relro\;on\;^-zrelro$" "relro\;off\;^-znorelro$" "now\;on\;^-znow$" "now\;off\;^-zlazy$"
    "noexecstack\;on\;^-znoexecstack$" "noexecstack\;off\;^-zexecstack$")

# Sets PREFIX.NAME in the caller for each NAME of ZINDRA_FLAG_STATES.
function(zindra_flag_states prefix flags)
  foreach(name IN LISTS ZINDRA_FLAG_STATES)
    set(state.${name} "")
  endforeach()
  string(REGEX MATCHALL "[^ \t\r\n]+" words "${flags}")
  set(pending "")
  foreach(word IN LISTS words)
    # A -Wl, word hands its parts to the linker, of which only -z counts
    # here (the linker's -O is not the compiler's); -Wp, to the
    # preprocessor, of which only -D and -U count.
    set(parts "${word}")
    set(only "")
    if(word MATCHES "^-Wl,(.*)$")
      string(REPLACE "," ";" parts "${CMAKE_MATCH_1}")
      set(only "^-z")
    elseif(word MATCHES "^-Wp,(.*)$")
      string(REPLACE "," ";" parts "${CMAKE_MATCH_1}")
      set(only "^-[DU]")
    endif()
    foreach(part IN LISTS parts)
      set(part "${pending}${part}")
      set(pending "")
      if(only AND NOT part MATCHES "${only}")
        continue()
      elseif(part MATCHES "^-[zDU]$")
        set(pending "${part}")
      elseif(part MATCHES "^-D_FORTIFY_SOURCE=([0-9]+)$")
        set(state.fortify ${CMAKE_MATCH_1})
      elseif(part MATCHES "^-O([0-9]+|s|z|g|fast)?$")
        set(state.optimise "${CMAKE_MATCH_1}")
        if(state.optimise STREQUAL "")
          set(state.optimise 1)
        endif()
      else()
        foreach(entry IN LISTS zindra_flag_patterns)
          list(GET entry 0 name)
          list(GET entry 1 value)
          list(GET entry 2 pattern)
          if(part MATCHES "${pattern}")
            set(state.${name} ${value})
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  foreach(name IN LISTS ZINDRA_FLAG_STATES)
    set(${prefix}.${name} "${state.${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zindra_flag_states(flags "${FLAGS}")
  set(out "")
  foreach(name IN LISTS ZINDRA_FLAG_STATES)
    string(APPEND out "${name}=${flags.${name}}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${out}")
endif()
