#!/usr/bin/env bash
# A Ninja Multi-Config tree leaves CMAKE_BUILD_TYPE empty: each of its
# configurations is hardened by its own flags, the optimising ones
# fortified and Debug not: each one's compile commands are read, and the
# programs of Debug and Release, one of each kind, built and checked by
# hardening_test.sh.
#   multi_config_test.sh SOURCE_DIR BUILD_DIR CMAKE_ARG...
#     BUILD_DIR: left out of the copy; CMAKE_ARG: the compilers to build with
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
real_clock
source_dir=$1
exclude=$2
shift 2
if ! have ninja; then skip "ninja is not installed"; finish; fi
if ! have readelf; then skip "readelf is not installed"; finish; fi
# The project's own flags alone.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
src=$work/src
build=$work/build
configs=(Debug Release RelWithDebInfo MinSizeRel)
built=(Debug Release)
copy_sources "$source_dir" "$src" "$exclude"
cmake -S "$src" -B "$build" -G "Ninja Multi-Config" "-DCMAKE_CONFIGURATION_TYPES=$(IFS=';' && echo "${configs[*]}")" \
  -DZINDRA_TESTS=OFF "${scratch_cache[@]}" "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "configure"; finish; }
read -r link relr < <(sed -n 's/^-- zindra links as: \([a-z-]*\), packed relocations: \(.*\)$/\1 \2/p' "$work/log")
case ${relr:-} in 1 | ON | TRUE | YES) relr=1 ;; *) relr=0 ;; esac
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

for config in "${configs[@]}"; do
  # That configuration's compile commands, which hardening_test.sh reads.
  grep -F '"command": ' "$build/compile_commands.json" | grep -F "/$config/" >"$work/$config.commands"
  main=$(grep -F -- "-c $src/cmd/zindra/main.cpp\"" "$work/$config.commands")
  [ -n "$main" ] || { fail "$config: no compile command of the program"; continue; }
  if [ "$config" = Debug ]; then
    [[ $main != *-D_FORTIFY_SOURCE=* ]] || fail "Debug: the program is compiled with fortification"
  else
    [[ $main =~ \ -D_FORTIFY_SOURCE=[23]\  ]] || fail "$config: the program is compiled without fortification"
  fi
  [[ " ${built[*]} " == *" $config "* ]] || continue
  cmake_build "$build" --config "$config" --target zindra >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "$config: build"; continue; }
  upper=${config^^}
  bash "$(dirname "$0")/hardening_test.sh" cmake "$build/$config/zindra" "$work/$config.commands" "$src" 1 1 1 \
    "$link" "$relr" "$(cached CMAKE_CXX_FLAGS) $(cached "CMAKE_CXX_FLAGS_$upper")" \
    "$(cached CMAKE_EXE_LINKER_FLAGS) $(cached "CMAKE_EXE_LINKER_FLAGS_$upper")" \
    "$build/CMakeFiles/zindra.dir/$config/cmd/zindra/main.cpp.o" "$build/$config/libzindra_table.a" \
    "$build/$config/libquorvel.a" "$build/$config/libzindra_options.a" "$build/$config/libzindra_base.a" \
    >"$work/$config.out" 2>&1
  case $? in
    0) ;;
    "$SKIP") skip "$config: $(grep '^skip: ' "$work/$config.out" | head -n 1)" ;;
    *) cat "$work/$config.out" >&2; fail "$config: the hardening test failed" ;;
  esac
done
finish
