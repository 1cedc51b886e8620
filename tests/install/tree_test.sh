#!/usr/bin/env bash
# The install tree holds exactly what it should, with a stripped program.
#   tree_test.sh BUILD_DIR FILE...   FILE: each file the install writes,
#                                    as an absolute path for the prefix /usr
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
build=$1
shift
root=$work/root
install_into "$build" "$root"
expect_eq "install tree" "$(printf '%s\n' "$@" | sort)" \
  "$(cd "$root" && find . -type f -o -type l | sed 's|^\.||' | sort)"
program=$root/usr/bin/zindra
page=$(find "$root" -name zindra.1.gz)
[ -x "$program" ] || fail "bin/zindra is not executable"
expect_eq "installed program runs" "v$ZINDRA_VERSION" "$("$program" --version)"
if have readelf; then
  grep -qE '\.symtab|\.debug_' <<<"$(readelf -S "$program")" && fail "bin/zindra is not stripped"
else
  skip "readelf is not installed"
fi
expect_eq "manual page compressed without a name or time stamp" "" \
  "$(gzip -lv "$page" >/dev/null && od -An -tx1 -j4 -N4 "$page" | tr -d ' 0')"

# tools/install-tree, into prefixes of the test's own: each case ends with
# the uninstall, which must leave the prefix exactly as it was (its files
# and directories with their modes).
keep_manifests "$build"
tools=$(cd "$(dirname "$0")/../.." && pwd)/tools
. "$tools/lib.sh"
listing() { (cd "$1" 2>/dev/null && find . -printf '%m %p\n' | sort); }
record_of() { echo "$1/share/zindra/install-record"; }
# A prefix as a fresh system has it: an empty share/man, and a file beside ours.
fresh_prefix() { mkdir -p "$1/share/man" "$1/bin" && touch "$1/bin/other"; }
install_to() { "$tools/install-tree" install "$build" "$1" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }; }
uninstall_from() { "$tools/install-tree" uninstall "$1" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }; }

# Each case installs into a prefix made ready for it, and checks what it is
# about; the uninstall follows.
once() {
  install_to "$1" || return 1
  [ -x "$1/bin/zindra" ] || fail "once: no bin/zindra"
  [ -f "$(record_of "$1")" ] || fail "once: no record in the prefix"
  if have readelf; then
    grep -qE '\.symtab|\.debug_' <<<"$(readelf -S "$1/bin/zindra")" && fail "once: bin/zindra is not stripped"
  fi
  return 0
}
# The second install remembers the directories the first one created.
twice() { install_to "$1" && install_to "$1"; }
# man's caches in a manual-page directory the install created (mandb
# --user-db writes index.db and cat directories there) go with it.
man_caches() {
  install_to "$1" || return 1
  mkdir -p "$1/share/man/cat1" "$1/share/man/cat8"
  touch "$1/share/man/index.db" "$1/share/man/cat1/zindra.1.gz"
}
# A relative prefix is the directory it names from where the install runs,
# and the record holds absolute paths, good from anywhere.
relative() {
  (cd "$(dirname "$1")" && "$tools/install-tree" install "$build" "$(basename "$1")" >"$work/out" 2>&1) ||
    { cat "$work/out" >&2; return 1; }
  [ -x "$1/bin/zindra" ] || fail "relative: no bin/zindra under the prefix"
  cd /
}
# An install killed halfway leaves a record of all it may have copied.
interrupted() {
  mkdir -p "$work/fakebin" "$work/tmp"
  printf '%s\n' '#!/bin/bash' 'n=$(($(cat "$COPIES" 2>/dev/null || echo 0) + 1)); echo "$n" >"$COPIES"' \
    '[ "$n" -le 2 ] || kill -KILL "$PPID"' 'exec /bin/cp "$@"' >"$work/fakebin/cp"
  chmod +x "$work/fakebin/cp"
  (PATH=$work/fakebin:$PATH COPIES=$work/copies TMPDIR=$work/tmp install_to "$1") 2>/dev/null &&
    fail "interrupted: the install was not killed"
  [ -x "$1/bin/zindra" ] || fail "interrupted: the first copy did not happen"
  [ -f "$(record_of "$1")" ] || fail "interrupted: no record"
  return 0
}
# Another user cannot remove the install: the uninstall stops before it
# removes anything, keeps the record, and says what to run.  Root tries it
# as nobody; an ordinary user, on a prefix it may not write.
foreign() {
  install_to "$1" || return 1
  local before status=0
  before=$(listing "$1")
  if [ "$(id -u)" -eq 0 ]; then
    have setpriv && probe setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null || {
      skip "foreign: root here cannot become nobody (no setpriv, or a user namespace that maps no other user)"
      return 0; }
    # nobody runs a copy of the script: the sources may lie under a
    # directory that only their owner may enter (a packager's build).
    chmod 755 "$work"
    mkdir -p "$work/foreign/tools"
    cp "$tools/install-tree" "$work/foreign/tools/"
    chmod -R a+rX "$work/foreign"
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$work/foreign/tools/install-tree" uninstall "$1" \
      >"$work/out" 2>&1 || status=$?
  else
    # The directories' modes come back exactly as they were (a umask of
    # 002, Debian 13's for users, makes them 775).
    local modes
    modes=$(find "$1" -type d -printf '%m %p\n')
    find "$1" -type d -exec chmod a-w {} +
    "$tools/install-tree" uninstall "$1" >"$work/out" 2>&1 || status=$?
    while read -r mode dir; do chmod "$mode" "$dir"; done <<<"$modes"
  fi
  [ "$status" -ne 0 ] || fail "foreign: another user's uninstall succeeded"
  grep -qF "make uninstall PREFIX=$1" "$work/out" || { fail "foreign: no command to run"; cat "$work/out" >&2; }
  expect_eq "foreign: the failed uninstall changed the prefix" "$before" "$(listing "$1")"
}

# case, and the prefix it starts from: a fresh system's or none
for entry in "once fresh" "twice fresh" "man_caches none" "relative none" "interrupted fresh" \
  "foreign fresh"; do
  read -r case start <<<"$entry"
  prefix=$work/prefix-$case/usr
  mkdir -p "$(dirname "$prefix")"
  [ "$start" = none ] || fresh_prefix "$prefix"
  before=$(listing "$prefix")
  "$case" "$prefix" || { fail "$case: install-tree install"; continue; }
  uninstall_from "$prefix" || { fail "$case: install-tree uninstall"; continue; }
  expect_eq "$case: the uninstall leaves the prefix as it was" "$before" "$(listing "$prefix")"
done

# A staged install (DESTDIR) is a package's: it lands under DESTDIR only,
# and writes no record there, nor anywhere else.
stage=$work/stage
DESTDIR=$stage "$tools/install-tree" install "$build" /usr >/dev/null || fail "install-tree with DESTDIR"
expect_eq "DESTDIR: the files, and no record" "$(printf '%s\n' "$@" | sort)" \
  "$(cd "$stage" && find . -type f | sed 's|^\.||' | sort)"
[ ! -e "$(record_of /usr)" ] || fail "DESTDIR: a record outside DESTDIR"
finish
