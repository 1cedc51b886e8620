#!/usr/bin/env bash
# tools/debian-root without the network: its usage and statuses, and that
# removing a root deletes nothing that is mounted in it (what enter binds
# there is this machine's /dev).  The checks that need root run as root of
# a user namespace of their own, which a chroot refuses: skipped there.
#   debian_root_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
tool=$1/tools/debian-root
if ! why=$(probe unshare --map-root-user true 2>&1); then
  skip "no user namespace here: $why"
  finish
fi

# arguments, the status they give, as root
while IFS='|' read -r arguments expected; do
  status=0
  # shellcheck disable=SC2086  # the table's words
  unshare --map-root-user -- "$tool" $arguments >/dev/null 2>&1 || status=$?
  expect_eq "debian-root $arguments: status" "$expected" "$status"
done <<'EOF'
|2
--help|0
frobnicate|2
make trixie|2
enter|2
enter --user|2
enter --user Bad.Name DIR true|2
remove a b|2
EOF

# Not root: status 3, before anything is made; as root, through a copy
# that another user can read.
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$work/copy/tools"
  cp "$tool" "$work/copy/tools/"
  chmod -R a+rX "$work"
  status=0
  setpriv --reuid=65534 --regid=65534 --clear-groups -- "$work/copy/tools/debian-root" make trixie "$work/copy/r" \
    >/dev/null 2>&1 || status=$?
else
  status=0
  "$tool" make trixie "$work/r" >/dev/null 2>&1 || status=$?
fi
expect_eq "debian-root make as an ordinary user: status" 3 "$status"
if [ -e "$work/r" ] || [ -e "$work/copy/r" ]; then fail "an ordinary user's make left a directory"; fi

# As root of a namespace of its own: a root with a directory bound in it
# stays, and the bound directory keeps its files; without, it goes.  The
# bound directory is on the same file system, where rm's
# --one-file-system would not stop.
mkdir -p "$work/root/src" "$work/root/dev" "$work/precious"
echo keep >"$work/precious/file"
# shellcheck disable=SC2016  # expanded in the namespace
out=$(unshare --map-root-user --mount --propagation private -- bash -c '
  mount --bind "$2" "$1/dev" || exit 90
  "$3" remove "$1"' _ "$work/root" "$work/precious" "$tool" 2>&1)
status=$?
if [ "$status" = 90 ]; then
  skip "cannot bind a directory in a mount namespace: $out"
  finish
fi
expect_eq "remove with a directory bound in the root: status" 1 "$status"
[ -f "$work/precious/file" ] || fail "remove deleted the files of a directory bound in the root"
[ -d "$work/root/src" ] || fail "remove deleted a root with a directory bound in it"
status=0
unshare --map-root-user -- "$tool" remove "$work/root" >/dev/null 2>&1 || status=$?
expect_eq "remove with nothing bound: status" 0 "$status"
[ ! -e "$work/root" ] || fail "remove left the root"
# make into a directory that exists: refused before mmdebstrap runs.
mkdir "$work/there"
status=0
unshare --map-root-user -- "$tool" make trixie "$work/there" >/dev/null 2>&1 || status=$?
expect_eq "make into a directory that exists: status" 1 "$status"
finish
