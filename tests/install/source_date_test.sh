#!/usr/bin/env bash
# An existing build tree follows the commits: after a new commit, the next
# build configures again and takes the new commit's time, so the manual page
# and the packages it makes are dated by that commit, not by the one the
# tree was first configured at.  Tried on a copy of the sources in a git
# repository of its own.
#   source_date_test.sh SOURCE_DIR BUILD_DIR   (BUILD_DIR: left out of the copy)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
real_clock
if ! have git; then skip "git is not installed"; finish; fi
unset SOURCE_DATE_EPOCH
src=$work/src
build=$work/build
copy_sources "$1" "$src" "$2"
rm -f "$src/SOURCE_DATE_EPOCH"  # the time a release tarball records
commit() {  # date
  GIT_COMMITTER_DATE=$1 git -C "$src" -c user.name=test -c user.email=test@example.org \
    commit -q --allow-empty --date="$1" -m "at $1" || { fail "git commit"; finish; }
}
# The page, and the time the packages are given, after a build.
built() {
  cmake_build "$build" --target zindra_generated >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "build"; finish; }
  sed -n 's/^set(CPACK_ZINDRA_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$build/CPackConfig.cmake"
  sed -n '1s/^\.TH "zindra" 1 "\([^"]*\)".*/\1/p' "$build/generated/zindra.1"
}

(git -C "$src" init -q && git -C "$src" add -A) || { fail "git init"; finish; }
commit 2001-02-03T04:05:06Z
cmake -S "$src" -B "$build" -DZINDRA_TESTS=OFF "${scratch_cache[@]}" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure"; finish; }
expect_eq "first commit's time" "981173106
February 3, 2001" "$(built)"
commit 2002-03-04T05:06:07Z
expect_eq "after a new commit, its time" "1015218367
March 4, 2002" "$(built)"
finish
