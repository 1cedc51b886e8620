#!/usr/bin/env bash
# The configurations the build's own does not try, in scratch builds of a
# copy of the sources, a case each: the default one is static and
# hardened; the lintian overrides follow the lintian that will read the
# package, on either side of 2.136; -DZINDRA_SCRATCH_TESTS=OFF and a cross
# build leave out the tests they must, and no other; a fuzz build is
# neither static nor hardened, and hides both options, even when they are
# asked for; a distribution's flags without -O get no fortification, a
# linker protection they turn off stays off, and the hardened dynamic
# program is a PIE even where the flags ask for none (the hardening test,
# run in that build), the unhardened one only where they ask for one; and
# an edit of VERSION reaches the next build.
#   configurations_test.sh CASE SOURCE_DIR BUILD_DIR CMAKE_ARG...
#     CASE: one of the case_ functions; BUILD_DIR: left out of the copy;
#     CMAKE_ARG: the compilers to build with
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
real_clock
src=$work/src
copy_sources "$2" "$src" "$3"
shift 3
compilers=("$@")
# The flags a packager's build exports would make every configuration a
# distribution's.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

# Configures the copy into $work/NAME with the given arguments; a failed
# configure ends the case.
configure() {  # name cmake-arg...
  local name=$1
  shift
  cmake -S "$src" -B "$work/$name" -G Ninja "${scratch_cache[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "$name: configure"; exit 1; }
}
cached() {  # name variable
  sed -n "s/^$2:[A-Z]*=//p" "$work/$1/CMakeCache.txt"
}
# Builds the program in $work/NAME; a failed build ends the case.
build_program() {  # name
  cmake_build "$work/$1" --target zindra >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "$1: build"; exit 1; }
}

case_default() {
  configure default -DZINDRA_TESTS=OFF "${compilers[@]}"
  expect_eq "the default configuration links statically and hardens" "ON ON" \
    "$(cached default ZINDRA_STATIC) $(cached default ZINDRA_HARDEN)"
  grep -qE '^-- zindra links as: static(-pie)?,' "$work/default.log" ||
    fail "the default configuration does not link statically: $(grep 'links as' "$work/default.log")"
}

# lintian older than 2.136 takes a static PIE for a shared library, and
# each reading has its overrides: an override that nothing matches is
# reported.
case_lintian_overrides() {
  configure default -DZINDRA_TESTS=OFF "${compilers[@]}"
  if ! grep -q '^-- zindra links as: static-pie,' "$work/default.log"; then
    skip "the program does not link as a static PIE here: lintian reads it one way only"
    return
  fi
  local overrides=$work/default/generated/zindra.lintian-overrides entry version carried left
  # version | the override it must carry | the one it must not
  for entry in "2.116.3+deb12u1|shared-library-lacks-prerequisites|statically-linked-binary" \
               "2.135.9|shared-library-lacks-prerequisites|statically-linked-binary" \
               "2.136.0|statically-linked-binary|shared-library-lacks-prerequisites" \
               "2.140|statically-linked-binary|shared-library-lacks-prerequisites"; do
    IFS='|' read -r version carried left <<<"$entry"
    printf '#!/bin/sh\necho "Lintian v%s"\n' "$version" >"$work/lintian"
    chmod +x "$work/lintian"
    configure default "-DZINDRA_LINTIAN=$work/lintian"
    grep -q "^zindra: $carried " "$overrides" || fail "lintian $version: no override $carried"
    grep -q "^zindra: $left " "$overrides" && fail "lintian $version: an override $left"
  done
}

# A package's build may leave out the tests that make scratch builds, these
# among them; a cross build leaves out those and the tests of the tree's
# tools, which run on the build machine alone (naming the target system
# makes CMake take the build for a cross build).  The rest of the suite
# stays.
scratch_tests="install.sequence install.up_to_date.commit install.source_date install.package_routes
               binary.configurations.default install.prefix.installed install.tree.owner_build"
tool_tests="tools.probe tools.install_deps.sets suite.lib.package_turns binary.flag_states"
registers() {  # name, the tests it registers, the tests it leaves out
  local listed test
  listed=$(ctest --test-dir "$work/$1" -N 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p')
  for test in $2; do grep -qx "$test" <<<"$listed" || fail "$1: $test is not registered"; done
  for test in $3; do grep -qx "$test" <<<"$listed" && fail "$1: $test is registered"; done
}
case_scratch_off() {
  configure scratch_off -DZINDRA_SCRATCH_TESTS=OFF "${compilers[@]}"
  registers scratch_off "install.deb.contents $tool_tests" "$scratch_tests"
}
case_cross() {
  configure cross -DCMAKE_SYSTEM_NAME=Linux "${compilers[@]}"
  registers cross "install.deb.contents install.tree.once" "$scratch_tests $tool_tests"
}

# The fuzz build, with clang where there is one, with the options asked
# for.  What its compile commands decide about every protection must be
# left open.
fuzz_build() {  # cmake-arg...
  local asked="$*" fuzz_compilers=("${compilers[@]}") command states listed
  have clang++ && fuzz_compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  configure fuzz -DZINDRA_TESTS=OFF -DZINDRA_FUZZ=ON "$@" "${fuzz_compilers[@]}"
  listed=$(cmake -L -N "$work/fuzz" | grep -E '^ZINDRA_(STATIC|HARDEN):')
  expect_eq "fuzz build ($asked): the static and hardening options are hidden" "" "$listed"
  grep -q '^-- zindra links as: dynamic,' "$work/fuzz.log" || fail "fuzz build ($asked): not linked dynamically"
  local flag_states
  flag_states=$(dirname "$0")/../../cmake/flag_states.cmake
  while IFS= read -r command; do
    states=$(cmake "-DFLAGS=$command" -P "$flag_states" | grep -v '^optimise=' | grep -v '=$')
    [ -z "$states" ] || fail "fuzz build ($asked): ${command##* -c } compiled with $(tr "\n" " " <<<"$states")"
    [[ $command =~ \ -(fPIE|Werror=format-security)\  ]] && fail "fuzz build ($asked): ${command##* -c } compiled with the hardening flags"
  done < <(sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$work/fuzz/compile_commands.json")
}
case_fuzz() { fuzz_build; }
case_fuzz_asked() { fuzz_build -DZINDRA_STATIC=ON -DZINDRA_HARDEN=ON; }

# A distribution's flags without -O, one that turns lazy binding on and
# one that asks for no PIE, in the dynamic configuration, hardened or not
# (the cmake arguments); its own hardening test judges the program.
given_flags_build() {  # what cmake-arg...
  local what=$1
  shift
  CXXFLAGS=-g LDFLAGS="-no-pie -Wl,-z,lazy" configure given -DZINDRA_STATIC=OFF "$@" "${compilers[@]}"
  build_program given
  (cd "$work/given" && ctest -R '^binary\.hardening$' --output-on-failure >"$work/ctest.log" 2>&1) ||
    { cat "$work/ctest.log"; fail "$what: the hardening test"; }
}
case_given_flags() { given_flags_build "given flags"; }
# Without the project's hardening, the program is linked as the given
# flags ask: no PIE.
case_given_unhardened() {
  given_flags_build "given flags, unhardened" -DZINDRA_HARDEN=OFF
  readelf -h "$work/given/zindra" | grep -qE 'Type: +EXEC' ||
    fail "given flags, unhardened: the program is position independent, though the flags ask for no PIE"
}

# An edit of VERSION: the next build configures again and takes it.
case_version_edit() {
  configure edited -DZINDRA_TESTS=OFF "${compilers[@]}"
  build_program edited
  echo 9.8.7b >"$src/VERSION"
  build_program edited
  expect_eq "after an edit of VERSION, the program's version" v9.8.7b "$("$work/edited/zindra" --version)"
  expect_eq "after an edit of VERSION, the packages' version" 9.8.7b \
    "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$work/edited/CPackConfig.cmake")"
}

run_case "$the_case"
