#!/usr/bin/env bash
# Installs under a prefix other than /usr, in scratch builds of the sources:
# the as-installed tests look for what they test under the prefix they are
# given, and install directories given absolute are taken relative to the
# prefix when under it, and left where they are when outside it.
#   prefix_test.sh CASE SOURCE_DIR BUILD_DIR CMAKE_ARG...
#     CASE: one of the case_ functions; BUILD_DIR: the build under test;
#     CMAKE_ARG: the build's install directories, -DNAME=DIR, each passed on
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
real_clock
the_case=$1
source_dir=$2
build=$3
shift 3
directories=("$@")

# Configures the sources in DIR with the build's install directories and
# the arguments given; a failed configure ends the case.
configure() {  # dir cmake-arg...
  local dir=$1
  shift
  cmake -S "$source_dir" -B "$dir" -G Ninja "${scratch_cache[@]}" "${directories[@]}" "$@" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "configure $dir"; exit 1; }
}
built() {  # dir target...
  local dir=$1
  shift
  cmake_build "$dir" --target "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "build $*"; exit 1; }
}

# The build's install, staged under a scratch root: its prefix, the root's
# usr, is not /usr.  A build configured with -DZINDRA_TEST_INSTALLED=that
# prefix runs its end-to-end cases on the program there, and its installed
# page and completion tests on the files there.
case_installed() {
  local root=$work/root prefix=$work/root/usr tests=$work/installed
  must chmod 755 "$work"  # the end-to-end cases run the program as nobody too
  install_into "$build" "$root"
  local given=() arg
  # A directory the build was given absolute is staged under the root too.
  for arg in "${directories[@]}"; do
    case $arg in -D*=/*) given+=("${arg%%=*}=$root${arg#*=}") ;; *) given+=("$arg") ;; esac
  done
  directories=("${given[@]}")
  configure "$tests" -DZINDRA_TEST_INSTALLED="$prefix"
  built "$tests" e2e_tests
  # The paths the installed tests are given, but for the shell, the scripts
  # and their working directory: every one under the prefix.
  local outside
  outside=$(ctest --test-dir "$tests" -R '^installed\.' --show-only=json-v1 | grep -oE '"/[^"]*"' | tr -d '"' |
    grep -v -e '/bash$' -e "^$source_dir/" -e "^$tests/tests$" -e "^$prefix/")
  expect_eq "paths of the installed tests outside $prefix" "" "$outside"
  [ -z "$outside" ] || return
  # A case that feeds the program through a FIFO would wait for ever on a
  # program that is not there.
  timeout 150 "$tests/tests/e2e_tests" >"$work/e2e.log" 2>&1 ||
    { tail -n 30 "$work/e2e.log" >&2; fail "the end-to-end cases on $prefix/bin/zindra"; }
  ctest --test-dir "$tests" -R '^installed\.' --no-tests=error --output-on-failure -j "$(test_jobs)" >"$work/ctest.log" 2>&1 ||
    { cat "$work/ctest.log" >&2; fail "the installed tests on $prefix"; }
}

# Configured for the prefix /opt/zindra with the manual pages' directory
# given absolute under it and the bash completion's outside it, and then
# installed under another prefix: the pages follow the prefix the install
# is given, the completion stays where it was named.
case_absolute_dirs() {
  local tree=$work/build root=$work/root prefix=/srv/other/deeper
  directories=()
  configure "$tree" -DZINDRA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/opt/zindra \
    -DCMAKE_INSTALL_MANDIR=/opt/zindra/share/man -DZINDRA_BASH_COMPLETION_DIR=/etc/bash_completion.d
  built "$tree" zindra zindra_generated
  DESTDIR=$root cmake --install "$tree" --prefix "$prefix" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "cmake --install"; return; }
  local file
  for file in "$prefix/share/man/man1/zindra.1.gz" /etc/bash_completion.d/zindra "$prefix/bin/zindra"; do
    [ -f "$root$file" ] || fail "$file was not installed"
  done
  expect_eq "files installed neither under $prefix nor in /etc/bash_completion.d" "" \
    "$(cd "$root" && find . -type f | sed 's|^\.||' | grep -v -e "^$prefix/" -e '^/etc/bash_completion.d/zindra$')"
}

run_case "$the_case"
