#!/usr/bin/env bash
# An install takes a tree only when it is built and up to date, whatever
# generator made it: tools/install-tree reads the stamp the build wrote
# (cmake/built_stamp.cmake) with Unix Makefiles, Ninja and Ninja
# Multi-Config alike, with CMAKE_VERBOSE_MAKEFILE on (as debhelper and
# Fedora's %cmake build), refuses a tree changed since its last build with
# the command to run, and changes nothing in the tree when it refuses.
# Tried on a copy of the sources in a git repository of its own.
#   up_to_date_test.sh SOURCE_DIR BUILD_DIR   (BUILD_DIR: left out of the copy)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
real_clock
unset SOURCE_DATE_EPOCH
src=$work/src
copy_sources "$1" "$src" "$2"
rm -f "$src/SOURCE_DATE_EPOCH"  # the time a release tarball records
commit() { git -C "$src" -c user.name=test -c user.email=test@example.org commit -q --allow-empty -m next; }
if have git; then
  (git -C "$src" init -q && git -C "$src" add -A && commit) || { fail "git init"; finish; }
else
  skip "git is not installed: a new commit"
fi
generators=("Unix Makefiles")
if have ninja; then generators+=(Ninja "Ninja Multi-Config"); else skip "ninja is not installed"; fi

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
# or the first alone (the others read the same stamp, written by the same
# step)
steps=(
  "nothing|refuses|every"
  "build|takes|every"
  "touch cmd/zindra/identity.h|refuses|every"
  "build|takes|every"
  "touch cmake/hardening.cmake|refuses|first"
  "build|takes|first"
  "commit|refuses|first"
  "build|takes|first"
  "configure -DZINDRA_BASH_COMPLETION_DIR=share/bash|refuses|first"
  "build|takes|first"
  "touch README.md|takes|first"
  "mkdir -p debian && touch debian/files debugsourcefiles.list|takes|first"
)
# Configured as a distribution builds: the dynamic program, whose link has
# a lint file of its own that the configure looks for and does not find.
configure() {
  cmake -S "$src" -B "$build" -G "$generator" -DCMAKE_VERBOSE_MAKEFILE=ON -DZINDRA_STATIC=OFF -DZINDRA_TESTS=OFF \
    "${scratch_cache[@]}" "$@"
}
# Every generator's tree is made in the one directory, in turn, so that
# the compiles that the generators share come from the scratch cache.
build=$work/build
for generator in "${generators[@]}"; do
  configure >"$work/log" 2>&1 || { cat "$work/log"; fail "$generator: configure"; continue; }
  for entry in "${steps[@]}"; do
    IFS='|' read -r step want generators_of_step <<<"$entry"
    [ "$generators_of_step" = every ] || [ "$generator" = "${generators[0]}" ] || continue
    case $step in
      nothing) ;;
      build) cmake_build "$build" >"$work/log" 2>&1 || { cat "$work/log"; fail "$generator: build"; break; } ;;
      commit) have git || continue; commit || { fail "git commit"; break; } ;;
      configure*) read -ra settings <<<"${step#configure }"
        configure "${settings[@]}" >"$work/log" 2>&1 || { cat "$work/log"; fail "$generator: $step"; break; } ;;
      *) (cd "$src" && eval "$step") || { fail "$generator: $step"; break; } ;;
    esac
    expect_eq "$generator: after $step, the install" "$want" "$(install_takes "$build")"
  done
  rm -rf "$build"
done
finish
