#!/usr/bin/env bash
# The Makefile's configure, as `make` and `make test` run it on a new build
# tree: which generator it makes the tree with, and which tests the tree
# it makes for `make test` registers.  Trees of the test's own, configured
# from the checkout; nothing is built.
#   make_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
checkout=$2
# The make runs are the test's own, not part of a make that runs the suite.
unset MAKEFLAGS MFLAGS MAKEOVERRIDES MAKELEVEL BUILD CMAKE_FLAGS

# make configure of the tree DIR, with the settings given (VAR=VALUE for
# make, or env's -u VAR first); a failed configure ends the case.
make_configure() {  # dir [env-argument...] [make-setting...]
  local dir=$1 env_args=() settings=()
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      -u) env_args+=("$1" "$2"); shift 2 ;;
      CMAKE_GENERATOR=*) env_args+=("$1"); shift ;;
      *) settings+=("$1"); shift ;;
    esac
  done
  env "${env_args[@]}" make -C "$checkout" configure BUILD="$dir" "${settings[@]}" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "make configure BUILD=$dir ${env_args[*]} ${settings[*]}"; exit 1; }
}
generator_of() { sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt"; }

# A new tree is made with Ninja unless CMAKE_GENERATOR names another; a
# tree made with Unix Makefiles (by cmake itself, as a packager makes it)
# keeps that generator, and make configures it without being told which.
case_generator() {
  have ninja || { skip "ninja is not installed: make's default generator"; return; }
  local quick=CMAKE_FLAGS=-DZINDRA_TESTS=OFF
  make_configure "$work/default" -u CMAKE_GENERATOR "$quick"
  expect_eq "the generator of a new tree" "Ninja" "$(generator_of "$work/default")"
  make_configure "$work/named" "CMAKE_GENERATOR=Unix Makefiles" "$quick"
  expect_eq "the generator of a new tree under CMAKE_GENERATOR=Unix Makefiles" "Unix Makefiles" \
    "$(generator_of "$work/named")"
  must env -u CMAKE_GENERATOR cmake -S "$checkout" -B "$work/makefiles" -G "Unix Makefiles" -DZINDRA_TESTS=OFF \
    >"$work/log" 2>&1
  make_configure "$work/makefiles" -u CMAKE_GENERATOR
  expect_eq "the generator of a Unix Makefiles tree that make configures" "Unix Makefiles" \
    "$(generator_of "$work/makefiles")"
}

# make test's tree, configured as make configures it, registers every test
# that a tree which asks for all of them does: the tests that make scratch
# builds are not left out unless a build says so.
case_default_tests() {
  tests_of() {
    find "$1" -name CTestTestfile.cmake -exec sed -n 's/^add_test(\[=\[\([^]]*\)\]=\].*/\1/p' {} + | sort
  }
  make_configure "$work/default"
  make_configure "$work/all" CMAKE_FLAGS=-DZINDRA_SCRATCH_TESTS=ON
  local all
  all=$(tests_of "$work/all")
  [ -n "$all" ] || { fail "a tree configured with the scratch-build tests registers no test"; return; }
  expect_eq "the tests make test's tree registers, against those of a tree with every test" "$all" \
    "$(tests_of "$work/default")"
}

run_case "$the_case"
