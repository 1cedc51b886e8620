#!/usr/bin/env bash
# Two release tarballs of one commit are the same bytes: tools/make-dist run
# in two clones of the repository at different paths, at different times,
# with different umasks and time zones.  Outside a git tree (a build from
# the tarball, even one unpacked in another repository) there is no commit
# to make one from: skipped.
# The clones hold the source tree's last commit.
#   make_dist_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
source_dir=$(cd "$1" && pwd -P)
# A tarball unpacked inside some other repository is not a git tree of its own.
if ! have git || [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" != "$source_dir" ] ||
  ! git -C "$source_dir" rev-parse -q --verify HEAD >/dev/null; then
  skip "the sources are not a git tree of their own with a commit, or git is not installed"
  finish
fi

# The tarball of a clone's last commit, made by the make-dist under test
# (the source tree's, committed or not).
make_dist() {  # clone directory, umask, time zone
  git clone -q --no-hardlinks "$source_dir" "$work/$1" || { fail "git clone into $1"; return; }
  cp "$source_dir/tools/make-dist" "$work/$1/tools/make-dist"
  (cd "$work/$1" && umask "$2" && TZ=$3 tools/make-dist) >"$work/$1.path" 2>"$work/$1.err" ||
    { fail "make-dist in $1"; cat "$work/$1.err" >&2; }
}
make_dist one 022 UTC
sleep 1  # so that a time taken from the clock differs
make_dist other/two 077 Pacific/Kiritimati
one=$(cat "$work/one.path") two=$(cat "$work/other/two.path")
[ -f "$one" ] && [ -f "$two" ] || { fail "no tarball: '$one' '$two'"; finish; }
expect_eq "the tarball's name" "$(basename "$one")" "$(basename "$two")"
cmp "$one" "$two" >&2 || fail "two tarballs of one commit differ"
finish
