#!/usr/bin/env bash
# An install takes a tree only when it is built and up to date, whatever
# generator made it: tools/install-tree reads the stamp the build wrote
# (cmake/built_stamp.cmake) with Unix Makefiles, Ninja and Ninja
# Multi-Config alike, with CMAKE_VERBOSE_MAKEFILE on (as debhelper and
# Fedora's %cmake build), refuses a tree changed since its last build with
# the command to run, and changes nothing in the tree when it refuses.
# Tried on a copy of the sources; a case a generator, and one for a new
# commit, in a git repository of its own.
#   up_to_date_test.sh CASE SOURCE_DIR BUILD_DIR   CASE: one of the case_ functions
#                                                  BUILD_DIR: left out of the copy
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
real_clock
unset SOURCE_DATE_EPOCH
the_case=$1
src=$work/src
copy_sources "$2" "$src" "$3"
rm -f "$src/SOURCE_DATE_EPOCH"  # the time a release tarball records
commit() { git -C "$src" -c user.name=test -c user.email=test@example.org commit -q --allow-empty -m next; }

# The build tree's files with their times and sizes.
listing() { (cd "$1" && find . -printf '%p %T@ %s\n' | sort); }
# Whether the install takes the tree: "takes", or "refuses" when it fails
# saying what to run; a refusal must leave the tree as it was.
install_takes() {  # build
  local before status=0
  before=$(listing "$1")
  rm -rf "$work/stage"
  DESTDIR=$work/stage "$src/tools/install-tree" install "$1" /usr >"$work/out" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    [ -x "$work/stage/usr/bin/zindra" ] && echo takes || echo "takes, but installs no program"
    return
  fi
  grep -qF "is not built or not up to date: run make -C $src BUILD=$1, then install again" "$work/out" &&
    echo refuses || { echo "fails"; cat "$work/out" >&2; }
  expect_eq "the refused install changed $1" "$before" "$(listing "$1")"
}

# what is done to the tree (the build: cmake --build, its default target),
# whether the install then takes it, and with which generators: every one,
# or Unix Makefiles alone (the others read the same stamp, written by the
# same step)
steps=(
  "nothing|refuses|every"
  "build|takes|every"
  "touch cmd/zindra/identity.h|refuses|every"
  "build|takes|every"
  "touch cmake/hardening.cmake|refuses|first"
  "build|takes|first"
  "touch CMakeLists.txt|refuses|first"
  "build|takes|first"
  "configure -DZINDRA_BASH_COMPLETION_DIR=share/bash|refuses|first"
  "build|takes|first"
  "touch README.md|takes|first"
  "mkdir -p debian && touch debian/files debugsourcefiles.list|takes|first"
)
# Configured as a distribution builds: the dynamic program, whose link has
# a lint file of its own that the configure looks for and does not find.
build=$work/build
configure() {
  cmake -S "$src" -B "$build" -G "$generator" -DCMAKE_VERBOSE_MAKEFILE=ON -DZINDRA_STATIC=OFF -DZINDRA_TESTS=OFF \
    "${scratch_cache[@]}" "$@"
}
# Makes the tree with the generator, and runs the steps of the list given
# that are the generator's: every one, or all for the first.
run_steps() {  # generator first|other step...
  generator=$1
  local kind=$2 entry step want generators_of_step
  shift 2
  configure >"$work/log" 2>&1 || { cat "$work/log"; fail "$generator: configure"; return; }
  for entry in "$@"; do
    IFS='|' read -r step want generators_of_step <<<"$entry"
    [ "$generators_of_step" = every ] || [ "$kind" = first ] || continue
    case $step in
      nothing) ;;
      build) cmake_build "$build" >"$work/log" 2>&1 || { cat "$work/log"; fail "$generator: build"; return; } ;;
      commit) commit || { fail "git commit"; return; } ;;
      configure*) read -ra settings <<<"${step#configure }"
        configure "${settings[@]}" >"$work/log" 2>&1 || { cat "$work/log"; fail "$generator: $step"; return; } ;;
      *) (cd "$src" && eval "$step") || { fail "$generator: $step"; return; } ;;
    esac
    expect_eq "$generator: after $step, the install" "$want" "$(install_takes "$build")"
  done
}
needs_ninja() { have ninja || { skip "ninja is not installed"; return 1; }; }

case_unix_makefiles() { run_steps "Unix Makefiles" first "${steps[@]}"; }
case_ninja() { needs_ninja && run_steps Ninja other "${steps[@]}"; }
case_ninja_multi_config() { needs_ninja && run_steps "Ninja Multi-Config" other "${steps[@]}"; }
# A new commit changes git's record of HEAD, which dates the page.
case_commit() {
  have git || { skip "git is not installed: a new commit"; return; }
  (git -C "$src" init -q && git -C "$src" add -A && commit) || { fail "git init"; return; }
  run_steps "Unix Makefiles" first "nothing|refuses|first" "build|takes|first" "commit|refuses|first" \
    "build|takes|first"
}

run_case "$the_case"
