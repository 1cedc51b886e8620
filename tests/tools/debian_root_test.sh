#!/usr/bin/env bash
# tools/debian-root without the network: its usage and statuses; that a
# root made whole stays and a root half made goes (mmdebstrap a fake);
# that removing a root deletes nothing that is mounted in it (what enter
# binds there is this machine's /dev), however the root is named; and what
# a command entered in a root gets: the jobs variables whole, nothing else
# of the caller's environment, and as a new user that user's own groups.
# The checks that need root run as root of a user namespace of their own,
# which a chroot refuses.  Entering needs root: an ordinary user enters as
# root of a user namespace that maps their subordinate ids too (the new
# user's), with a process namespace of its own, where proc may be mounted,
# and with root's commands on PATH.
# Each case skips where it cannot run.
#   debian_root_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
set -uo pipefail
if [ "$1" = enter ]; then
  . "$(dirname "$0")/../../tools/lib.sh"
  namespace=(unshare --map-root-user --map-auto --mount --pid --fork --mount-proc)
  if [ "$(id -u)" -ne 0 ] && [ -z "${ZINDRA_IN_USER_NAMESPACE:-}" ] && probe "${namespace[@]}" true 2>/dev/null; then
    PATH=$PATH:/usr/sbin:/sbin ZINDRA_IN_USER_NAMESPACE=1 exec "${namespace[@]}" -- bash "$0" "$@"
  fi
fi
. "$(dirname "$0")/../lib.sh"
the_case=$1
tool=$(cd "$2" && pwd)/tools/debian-root

need_user_namespace() {
  local why
  if ! why=$(probe unshare --map-root-user true 2>&1); then
    skip "no user namespace here: $why"
    finish
  fi
}
# Runs the tool as root of a user namespace of its own; its status in
# $status.
as_namespace_root() {  # tool arguments...
  status=0
  unshare --map-root-user -- "$tool" "$@" >"$work/out" 2>&1 || status=$?
}

# Usage errors are status 2, an ordinary user gets 3 before anything is
# made, and a make into a directory that exists is refused with 1.
case_usage() {
  need_user_namespace
  local arguments expected
  # arguments, the status they give, as root
  while IFS='|' read -r arguments expected; do
    # shellcheck disable=SC2086  # the table's words
    as_namespace_root $arguments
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

  mkdir "$work/there"
  as_namespace_root make trixie "$work/there"
  expect_eq "make into a directory that exists: status" 1 "$status"
}

# make keeps the root it made whole, with its clone of the checkout's last
# commit, and takes away what a failed mmdebstrap left.  The fake
# mmdebstrap makes the root's /etc, and fails where FAKE_STATUS says.
case_make() {
  need_user_namespace
  have git || { skip "no git"; finish; }
  must mkdir -p "$work/checkout/tools" "$work/fakebin"
  must cp "$tool" "$work/checkout/tools/"
  must git -C "$work/checkout" init --quiet
  must git -C "$work/checkout" add tools
  must git -C "$work/checkout" -c user.name=t -c user.email=t@example.org commit --quiet -m one
  # shellcheck disable=SC2016  # expanded by the fake
  printf '%s\n' '#!/bin/bash' 'mkdir "${!#}/etc" && exit "${FAKE_STATUS:-0}"' >"$work/fakebin/mmdebstrap"
  must chmod 755 "$work/fakebin/mmdebstrap"
  local tool=$work/checkout/tools/debian-root
  PATH=$work/fakebin:$PATH as_namespace_root make trixie "$work/whole"
  expect_eq "make: status" 0 "$status"
  [ -d "$work/whole/etc" ] || { fail "make removed the root it made"; cat "$work/out" >&2; }
  [ -f "$work/whole/src/tools/debian-root" ] || fail "the root made has no clone of the checkout"
  PATH=$work/fakebin:$PATH FAKE_STATUS=1 as_namespace_root make trixie "$work/half"
  expect_eq "make with mmdebstrap failing: status" 1 "$status"
  [ ! -e "$work/half" ] || fail "a failed make left its root"
}

# A root with a directory bound in it stays, and the bound directory keeps
# its files, whether the root is named by an absolute path or by one
# relative to the working directory; without, it goes.  The bound
# directory is on the same file system, where rm's --one-file-system would
# not stop.
case_remove() {
  need_user_namespace
  local name out
  for name in "$work/root" root ./root; do
    mkdir -p "$work/root/src" "$work/root/dev" "$work/precious"
    echo keep >"$work/precious/file"
    # shellcheck disable=SC2016  # expanded in the namespace
    out=$(cd "$work" && unshare --map-root-user --mount --propagation private -- bash -c '
      mount --bind "$2" "$1/dev" || exit 90
      "$3" remove "$1"' _ "$name" "$work/precious" "$tool" 2>&1)
    status=$?
    if [ "$status" = 90 ]; then
      skip "cannot bind a directory in a mount namespace: $out"
      finish
    fi
    expect_eq "remove $name with a directory bound in the root: status" 1 "$status"
    [ -f "$work/precious/file" ] || fail "remove $name deleted the files of a directory bound in the root"
    [ -d "$work/root/src" ] || fail "remove $name deleted a root with a directory bound in it"
  done
  as_namespace_root remove "$work/root"
  expect_eq "remove with nothing bound: status" 0 "$status"
  [ ! -e "$work/root" ] || fail "remove left the root"
}

# A root of this machine's own /usr, bound read-only, with an /etc of its
# own where the group staff already names the user tester, and a clone to
# enter: enough for enter's way in, its useradd and its clone.
make_small_root() {  # dir
  local root=$1 link
  mkdir -p "$root"/{usr,etc,proc,sys,dev,home,root,tmp,src}
  for link in bin sbin lib lib32 lib64 libx32; do
    [ ! -L "/$link" ] || cp -P "/$link" "$root/$link"
  done
  printf 'root:x:0:0:root:/root:/bin/bash\n' >"$root/etc/passwd"
  printf 'root:*:20000:0:99999:7:::\n' >"$root/etc/shadow"
  printf 'root:x:0:\nstaff:x:50:tester\n' >"$root/etc/group"
  printf 'root:*::\nstaff:*::tester\n' >"$root/etc/gshadow"
  printf 'passwd: files\ngroup: files\nshadow: files\n' >"$root/etc/nsswitch.conf"
  [ ! -f /etc/login.defs ] || cp /etc/login.defs "$root/etc/"
  git -C "$root/src" init --quiet &&
    git -C "$root/src" -c user.name=t -c user.email=t@example.org commit --quiet --allow-empty -m one
}

# The command entered sees the jobs variables as they were set, blanks and
# all, and no other variable of the caller's; as root it runs in /src, as
# the user in their clone.  As a new user it has that user's groups, not
# the caller's (who is in the groups 4 and 24 here).  The small root's
# /usr is bound in a mount namespace of the case's own, which the entry's
# namespace inherits.
case_enter() {
  if [ "$(id -u)" -ne 0 ]; then
    skip "entering a root needs root, or a user namespace that maps subordinate ids"
    finish
  fi
  have git || { skip "no git"; finish; }
  local why
  mkdir -p "$work/probe/proc"
  # shellcheck disable=SC2016  # expanded in the namespace
  if ! why=$(probe unshare --mount --propagation private -- sh -c '
    mount --rbind "$1" "$1" && mount -t proc proc "$1/proc" && cd "$1" && mkdir .old && pivot_root . .old' _ \
    "$work/probe" 2>&1); then
    skip "no way into a root here (bind, proc, pivot_root): $why"
    finish
  fi
  must make_small_root "$work/small"
  # shellcheck disable=SC2016  # expanded in the root
  local command='printf "%s\n" "$PWD" "$DEB_BUILD_OPTIONS" "$CTEST_PARALLEL_LEVEL" "${CMAKE_BUILD_PARALLEL_LEVEL-unset}" "${ZINDRA_OTHER-unset}"'
  local options want
  while IFS='|' read -r options want; do
    # shellcheck disable=SC2016,SC2086  # expanded in the namespace; the table's words
    out=$(DEB_BUILD_OPTIONS='nocheck parallel=4' CTEST_PARALLEL_LEVEL=3 ZINDRA_OTHER=x \
      unshare --mount --propagation private -- sh -c 'mount --bind -o ro /usr "$1/usr" && shift && exec "$@"' _ \
      "$work/small" "$tool" enter $options "$work/small" "$command" 2>&1)
    status=$?
    expect_eq "enter $options: status" 0 "$status"
    expect_eq "enter $options: the directory and the environment" "$want
nocheck parallel=4
3
unset
unset" "$out"
  done <<'EOF'
|/src
--chroot|/src
--user tester|/home/tester/src
--chroot --user tester|/home/tester/src
EOF
  # shellcheck disable=SC2016  # expanded in the namespace
  out=$(setpriv --groups=4,24 -- unshare --mount --propagation private -- sh -c '
    mount --bind -o ro /usr "$1/usr" && shift && exec "$@"' _ \
    "$work/small" "$tool" enter --user tester "$work/small" 'id -Gn' 2>&1)
  expect_eq "enter --user tester: the user's groups" "tester staff" "$out"
}

run_case "$the_case"
