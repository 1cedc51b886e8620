#!/usr/bin/env bash
# The install tree holds exactly what it should, with a stripped program,
# and tools/install-tree installs it into prefixes and takes it away again.
#   tree_test.sh CASE BUILD_DIR FILE...   CASE: one of the case_ functions
#                                         FILE: each file the install writes,
#                                         as an absolute path for the prefix /usr
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
# Root's installs from another user's tree (the owner_ cases), and another
# user's uninstall of root's install (foreign): an ordinary user runs them
# as root of a user namespace that maps their subordinate ids too, as
# install_sequence_test.sh does, where nobody is another user.
if [[ $1 == owner_* || $1 == foreign ]]; then
  . "$(dirname "$0")/../../tools/lib.sh"
  reexec_as_namespace_root "$0" "$@"
fi
. "$(dirname "$0")/../lib.sh"
need_facts
# The make runs of these cases are their own, not part of a make that runs
# the suite: GNU make 4.4's jobserver is a FIFO of the caller's, which
# nobody's make may not open.
unset MAKEFLAGS MFLAGS MAKEOVERRIDES MAKELEVEL
the_case=$1
build=$2
shift 2
installed_files=("$@")
checkout=$(cd "$(dirname "$0")/../.." && pwd)
tools=$checkout/tools

case_contents() {
  local root=$work/root
  install_into "$build" "$root"
  expect_eq "install tree" "$(printf '%s\n' "${installed_files[@]}" | sort)" \
    "$(cd "$root" && find . -type f -o -type l | sed 's|^\.||' | sort)"
  local program=$root/usr/bin/zindra page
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
}

# tools/install-tree, into prefixes of the test's own: each case ends with
# the uninstall, which must leave the prefix exactly as it was (its files
# and directories with their modes).
listing() { (cd "$1" 2>/dev/null && find . -printf '%m %p\n' | sort); }
record_of() { echo "$1/share/zindra/install-record"; }
# A prefix as a fresh system has it: an empty share/man, and a file beside ours.
fresh_prefix() { mkdir -p "$1/share/man" "$1/bin" && touch "$1/bin/other"; }
install_to() { "$tools/install-tree" install "$build" "$1" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }; }
# The README's uninstall, which takes back either command's install.
uninstall_from() { make -C "$checkout" uninstall PREFIX="$1" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }; }
# The two commands that install into a real prefix, which keep one record:
# make install's tools/install-tree (tree) and cmake --install (cmake).
installers=(tree cmake)
install_by() {  # tree|cmake prefix
  if [ "$1" = tree ]; then
    install_to "$2"
  else
    cmake --install "$build" --prefix "$2" --strip >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }
  fi
}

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
twice() { install_by "$2" "$1" && install_by "$2" "$1"; }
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
# cmake --install to a real prefix keeps the same record as install-tree,
# and make uninstall takes it back.
cmake_install() {
  install_by cmake "$1" || return 1
  [ -f "$(record_of "$1")" ] || fail "cmake_install: no record in the prefix"
  return 0
}
# An install that fails halfway (directories stand where its page goes,
# and where a copy into them would go) has recorded, before it copied
# anything, every file it writes, and the uninstall takes back what it
# copied.  The directories are older than the build: cmake --install
# takes a destination whose time is within a second of its source's as
# up to date and copies nothing onto it.
failed_copy() {  # prefix tree|cmake
  local page=$1/share/man/man1/zindra.1.gz want
  mkdir -p "$page/zindra.1.gz/in-the-way" && touch -d @0 "$page" "$page/zindra.1.gz" || return 1
  install_by "$2" "$1" 2>/dev/null && fail "failed_copy, $2: the install onto a directory succeeded"
  [ -x "$1/bin/zindra" ] || fail "failed_copy, $2: the copies before the page did not happen"
  want=$(printf '%s\n' "${installed_files[@]}" | sed -n "s|^/usr/|$1/|p" | sort)
  expect_eq "failed_copy, $2: the files in the record" "$want" \
    "$(awk '$1 == "file" { print $2 }' "$(record_of "$1")" | sort)"
  rm -rf "$1/share/man/man1"
}
# install-tree's install, then cmake --install: one record holds both,
# the directories the first one created with it.
both() {
  install_to "$1" || return 1
  local first
  first=$(cat "$(record_of "$1")")
  cmake_install "$1" || return 1
  [ -z "$(comm -23 <(printf '%s\n' "$first") "$(record_of "$1")")" ] ||
    fail "both: cmake --install lost lines of install-tree's record"
}
# Another user cannot remove the install: the uninstall stops before it
# removes anything, keeps the record, and says what to run, as whom: the
# install's owner.  Root tries it as nobody; an ordinary user, on a prefix
# it may not write.
foreign() {
  install_to "$1" || return 1
  local before status=0 owner
  before=$(listing "$1")
  owner=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    have setpriv && probe setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null || {
      skip "foreign: root here cannot become nobody (no setpriv, or a user namespace that maps no other user)"
      return 0; }
    # nobody runs a copy of the script: the sources may lie under a
    # directory that only their owner may enter (a packager's build).
    chmod 755 "$work"
    mkdir -p "$work/foreign/tools"
    cp "$tools/install-tree" "$tools/lib.sh" "$work/foreign/tools/"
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
  grep -qF "as $owner: make uninstall" "$work/out" ||
    { fail "foreign: the refusal does not name $owner, whose install it is, as the one to run it"; cat "$work/out" >&2; }
  expect_eq "foreign: the failed uninstall changed the prefix" "$before" "$(listing "$1")"
}

# Installs into a prefix made ready for the case (a fresh system's, or
# none), runs the case's checks, and uninstalls.
cycle() {  # start checks [argument...]
  local prefix=$work/prefix/usr before
  rm -rf "$work/prefix"
  mkdir -p "$(dirname "$prefix")"
  [ "$1" = none ] || fresh_prefix "$prefix"
  before=$(listing "$prefix")
  "$2" "$prefix" "${@:3}" || { fail "$2 ${*:3}: install"; return; }
  uninstall_from "$prefix" || { fail "$2 ${*:3}: make uninstall"; return; }
  expect_eq "$2 ${*:3}: the uninstall leaves the prefix as it was" "$before" "$(listing "$prefix")"
}
case_once() { cycle fresh once; }
case_twice() { for by in "${installers[@]}"; do cycle fresh twice "$by"; done; }
case_man_caches() { cycle none man_caches; }
case_relative() { cycle none relative; }
case_interrupted() { cycle fresh interrupted; }
case_failed_copy() { for by in "${installers[@]}"; do cycle fresh failed_copy "$by"; done; }
case_foreign() { cycle fresh foreign; }
case_cmake_install() { cycle fresh cmake_install; }
case_cmake_install_new_prefix() { cycle none cmake_install; }
case_both() { cycle none both; }

# Under the umasks users have (002, Debian 13's for users; 077, a careful
# one's), either install makes what a system's files are: its directories
# (those it made for the record among them) rwxr-xr-x, the program
# rwxr-xr-x, the record and the other files rw-r--r--.
masked() {  # prefix umask tree|cmake
  local mask=$2 record want got
  (umask "$mask" && install_by "$3" "$1") || return 1
  record=$(record_of "$1")
  [ -f "$record" ] || { fail "umask $mask, $3: no record"; return 0; }
  want=$(awk -v r="$record" 'BEGIN { print "644 " r }
    { print (($1 == "dir" || $2 ~ /\/bin\/zindra$/) ? 755 : 644) " " $2 }' "$record")
  got=$({ echo "$record"; awk '{ print $2 }' "$record"; } | while read -r path; do stat -c '%a %n' "$path"; done)
  expect_eq "umask $mask, $3: the modes of what the install made" "$want" "$got"
  grep -qx "dir $(dirname "$record")" "$record" || fail "umask $mask, $3: share/zindra is not among the directories made"
}
# Into a fresh system's prefix, and into one not there yet, where the
# install makes every directory above its files, share among them.
masked_everywhere() {  # umask
  local start by
  for start in fresh none; do
    for by in "${installers[@]}"; do cycle "$start" masked "$1" "$by"; done
  done
}
case_umask_002() { masked_everywhere 002; }
case_umask_077() { masked_everywhere 077; }

# A staged install (DESTDIR) is a package's, whichever command stages it:
# it lands under DESTDIR only, and writes no record there, nor anywhere
# else.  Its prefix is a directory of the test's, which the install must
# leave alone.
case_destdir() {
  local stage by prefix=$work/real/usr
  for by in "${installers[@]}"; do
    stage=$work/stage-$by
    if [ "$by" = tree ]; then
      DESTDIR=$stage "$tools/install-tree" install "$build" "$prefix" >/dev/null || fail "install-tree with DESTDIR"
    else
      DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null || fail "cmake --install with DESTDIR"
    fi
    expect_eq "DESTDIR, $by: the files, and no record" \
      "$(printf '%s\n' "${installed_files[@]}" | sed "s|^/usr/|$prefix/|" | sort)" \
      "$(cd "$stage" && find . -type f | sed 's|^\.||' | sort)"
  done
  expect_eq "DESTDIR: what the staged installs made outside DESTDIR" "" "$(find "$work/real" 2>/dev/null)"
}

# An uninstall told DESTDIR is a package's, which keeps no record: it
# stops, and the install under the real prefix stays.
case_uninstall_destdir() {
  local prefix=$work/prefix/usr before status=0
  fresh_prefix "$prefix"
  install_to "$prefix" || { fail "install-tree install"; return; }
  before=$(listing "$prefix")
  make -C "$checkout" uninstall PREFIX="$prefix" DESTDIR="$work/stage" >"$work/out" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "make uninstall DESTDIR=... succeeded"
  expect_eq "make uninstall DESTDIR=... changed the real prefix" "$before" "$(listing "$prefix")"
  uninstall_from "$prefix" || fail "install-tree uninstall"
}

# The cases where another user takes part: root installs from the tree of
# nobody, or nobody installs from a tree of their own.  Run as root (an
# ordinary user is that user, with this build).
other_user() { setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME="$work/nobody/home" "$@"; }
needs_other_user() {
  if [ "$(id -u)" -ne 0 ]; then
    skip "not root, and no user namespace with subordinate ids (uidmap's newuidmap, /etc/subuid): another user's tree"
    return 1
  fi
  if ! have setpriv; then skip "setpriv is not installed"; return 1; fi
}
# A checkout of nobody's, built by them as the README says, serves every
# case that takes one: the case owner_build makes it once for the run
# (ctest's fixture nobody_tree), and owner_removal takes it away.  It lies
# in a directory of its own, which nobody can reach (the build tree may lie
# where only its owner may go), named in the build tree.
nobody_record=$build/nobody-tree
case_owner_build() {
  needs_other_user || return 0
  case_owner_removal
  local dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/zindra-nobody.XXXXXX") || { fail "mktemp"; return; }
  must chmod 755 "$dir"
  nobody_home
  echo "$dir" >"$nobody_record" || { fail "cannot write $nobody_record"; return; }
  copy_sources "$checkout" "$dir/zindra" "$build"
  must chown -R 65534:65534 "$dir/zindra"
  (cd "$dir/zindra" && other_user make CMAKE_FLAGS=-DZINDRA_TESTS=OFF) >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "nobody's make"; }
}
case_owner_removal() {
  [ -f "$nobody_record" ] || return 0
  rm -rf "$(cat "$nobody_record")" && rm -f "$nobody_record" || fail "cannot remove nobody's tree"
}
# nobody's home, in the case's scratch directory (other_user's HOME).
nobody_home() {
  must chmod 755 "$work"
  must mkdir -p "$work/nobody/home"
  must chown -R 65534:65534 "$work/nobody"
}
# Sets $src to nobody's built checkout, and gives nobody a home; without
# the checkout, the case ends failed.
built_by_other_user() {
  [ -f "$nobody_record" ] || { fail "no checkout of nobody's: the case owner_build makes it"; exit 1; }
  src=$(cat "$nobody_record")/zindra
  [ -f "$src/build/zindra-built.stamp" ] || { fail "nobody's checkout $src is not built"; exit 1; }
  nobody_home
}
# What could change in a tree: its files, their sizes, times, owners and modes.
tree_state() { (cd "$1" && find . -printf '%T@ %s %u %m %p\n' | sort -k5); }

# Root's install from nobody's tree runs what reads the tree as nobody,
# without root's supplementary groups (root is given one here, group 4,
# which root's session may not have), and leaves nothing of root's there;
# root's own cmake run is the record's writer, which writes the prefix.
case_owner_tree() {
  needs_other_user || return 0
  built_by_other_user
  must mkdir -p "$work/fakebin"
  must touch "$work/ids"
  must chmod 666 "$work/ids"
  printf '%s\n' '#!/bin/sh' "echo \"\$(id -u) \$(id -g) \$(id -G) \$*\" >>'$work/ids'" \
    "exec '$(command -v cmake)' \"\$@\"" >"$work/fakebin/cmake"
  chmod 755 "$work/fakebin/cmake"
  local prefix=$work/prefix/usr
  PATH=$work/fakebin:$PATH setpriv --groups=4 -- "$tools/install-tree" install "$src/build" "$prefix" >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; fail "root's install from nobody's tree"; return; }
  [ -x "$prefix/bin/zindra" ] || fail "no bin/zindra"
  grep -q -- ' --install ' "$work/ids" || fail "install-tree ran no cmake --install"
  expect_eq "uid, gid and groups of every cmake that install-tree ran on the tree" "" \
    "$(grep -v -e '^65534 65534 65534 ' -e ' -P [^ ]*/cmake/install_record\.cmake$' "$work/ids")"
  expect_eq "files in nobody's tree that are not nobody's" "" "$(find "$src" ! -user nobody | head -n 3)"
  uninstall_from "$prefix" || fail "install-tree uninstall"
}

# Root's install from nobody's tree that has changed since it was built is
# refused, naming nobody and the command they run (with BUILD= when the
# tree is not the checkout's build/), and changes nothing in the tree.
case_owner_refusal() {
  needs_other_user || return 0
  built_by_other_user
  must other_user touch "$src/cmd/zindra/main.cpp"
  local before prefix=$work/prefix/usr tools_dir want status
  before=$(tree_state "$src")
  # the checkout of the install-tree run, and the command the refusal names
  for tools_dir in "$src/tools|make -C $src" "$tools|make -C $checkout BUILD=$src/build"; do
    want=${tools_dir#*|}
    tools_dir=${tools_dir%%|*}
    status=0
    "$tools_dir/install-tree" install "$src/build" "$prefix" >"$work/out" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "$tools_dir/install-tree: root's install from a changed tree succeeded"
    grep -qF "su nobody -c '$want'" "$work/out" ||
      { fail "$tools_dir/install-tree: the refusal does not say to run su nobody -c '$want'"; cat "$work/out" >&2; }
    grep -qF "it is nobody's" "$work/out" || { fail "the refusal does not name nobody"; cat "$work/out" >&2; }
  done
  expect_eq "root's refused installs changed nobody's tree" "$before" "$(tree_state "$src")"
  [ ! -e "$prefix" ] || fail "a refused install made $prefix"
}

# Root's make clean stops in another user's build tree, which stays whole.
case_owner_clean() {
  needs_other_user || return 0
  local tree=$work/nobody/build status=0 before
  must mkdir -p "$tree/sub"
  must touch "$tree/sub/file"
  must chown -R 65534:65534 "$work/nobody"
  before=$(tree_state "$tree")
  make -C "$checkout" clean BUILD="$tree" >"$work/out" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "root's make clean in nobody's tree succeeded"
  grep -qF "is nobody's" "$work/out" || { fail "make clean does not say whose the tree is"; cat "$work/out" >&2; }
  expect_eq "root's make clean changed nobody's tree" "$before" "$(tree_state "$tree" 2>&1)"
}

# Root's tools/install-tree build stops in another user's tree, whichever
# command runs it: it runs no cmake there, and the tree stays as it was.
case_owner_no_build() {
  needs_other_user || return 0
  local tree=$work/nobody/build status=0 before
  must mkdir -p "$tree" "$work/fakebin"
  must touch "$tree/CMakeCache.txt"
  must chown -R 65534:65534 "$work/nobody"
  printf '%s\n' '#!/bin/sh' "echo \"\$*\" >>'$work/cmake-runs'" >"$work/fakebin/cmake"
  chmod 755 "$work/fakebin/cmake"
  before=$(tree_state "$tree")
  PATH=$work/fakebin:$PATH "$tools/install-tree" build "$tree" >"$work/out" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "root's install-tree build in nobody's tree succeeded"
  grep -qF "is nobody's" "$work/out" || { fail "install-tree build does not say whose the tree is"; cat "$work/out" >&2; }
  expect_eq "cmake runs of root's install-tree build in nobody's tree" "" "$(cat "$work/cmake-runs" 2>/dev/null)"
  expect_eq "root's install-tree build changed nobody's tree" "$before" "$(tree_state "$tree")"
}

# Who installs as an ordinary user: nobody from a tree of their own when
# root runs the test, else the user with the build under test.  Sets
# $installer_build and the command prefix in the array $as_installer.
ordinary_installer() {
  if [ "$(id -u)" -eq 0 ]; then
    needs_other_user || return 1
    built_by_other_user
    installer_build=$src/build
    # nobody's own copy: the checkout may lie where nobody cannot reach.
    installer_tools=$src/tools
    as_installer=(other_user)
    installer_home=$work/nobody/home
  else
    installer_build=$build
    installer_tools=$tools
    as_installer=(env)
    installer_home=$HOME
  fi
}
installer_run() { "${as_installer[@]}" "$installer_tools/install-tree" "$@" >"$work/out" 2>&1; }

# An install into a prefix with a directory the user may not write in stops
# before it copies anything, and says where.
case_unwritable_prefix() {
  ordinary_installer || return 0
  local prefix=$installer_home/locked status=0 before
  must mkdir -p "$prefix/bin" "$prefix/share/man/man1"
  [ "$(id -u)" -ne 0 ] || must chown -R 65534:65534 "$prefix"
  # man1 is root's as root runs the test, else not writable.
  if [ "$(id -u)" -eq 0 ]; then must chown 0:0 "$prefix/share/man/man1"; else must chmod 555 "$prefix/share/man/man1"; fi
  before=$(listing "$prefix")
  installer_run install "$installer_build" "$prefix" || status=$?
  [ "$status" -ne 0 ] || fail "the install into a prefix with a directory it cannot write succeeded"
  grep -qF "cannot write in $prefix/share/man/man1" "$work/out" ||
    { fail "the refusal does not name $prefix/share/man/man1"; cat "$work/out" >&2; }
  expect_eq "the refused install changed the prefix" "$before" "$(listing "$prefix")"
  [ "$(id -u)" -eq 0 ] || chmod 755 "$prefix/share/man/man1"
}

# An install under an ordinary user's home adds the page to their whatis
# index, which goes with the uninstall: the index mandb made in a
# manual-page directory that was there before, and the page in an index
# that was there before.  Every mandb it runs keeps to the user's own
# index (--user-db), also where the user may write a directory of the
# system's, whose index is root's; a stand-in on PATH notes each run.
case_user_index() {
  if ! have mandb || ! have whatis; then skip "man-db (mandb, whatis) is not installed"; return; fi
  ordinary_installer || return 0
  local prefix=$installer_home/.local start status
  local man=$prefix/share/man runs=$work/mandb-runs
  must mkdir -p "$work/fakebin"
  printf '%s\n' '#!/bin/sh' "echo \"\$*\" >>'$runs'" "exec '$(command -v mandb)' \"\$@\"" >"$work/fakebin/mandb"
  must chmod 755 "$work/fakebin" "$work/fakebin/mandb"
  must touch "$runs"
  must chmod 666 "$runs"
  local PATH=$work/fakebin:$PATH
  # man's index of the directory, as the installer reads it
  whatis_in() { "${as_installer[@]}" env MANPATH="$man" whatis zindra 2>/dev/null; }
  # share/man there, and empty; then with an index of another page.
  for start in empty indexed; do
    must "${as_installer[@]}" mkdir -p "$man/man1"
    if [ "$start" = indexed ]; then
      must "${as_installer[@]}" sh -c "printf '%s\n' '.TH OTHER 1' '.SH NAME' 'other \\- another page' >'$man/man1/other.1'"
      must "${as_installer[@]}" mandb --user-db -q "$man" >/dev/null
    fi
    local before
    before=$(listing "$installer_home")
    installer_run install "$installer_build" "$prefix" || { fail "$start: install"; cat "$work/out" >&2; return; }
    [ -n "$(whatis_in)" ] || fail "$start: whatis does not find the installed page"
    installer_run uninstall "$prefix" || { fail "$start: uninstall"; cat "$work/out" >&2; return; }
    expect_eq "$start: whatis after the uninstall" "" "$(whatis_in)"
    expect_eq "$start: the uninstall leaves the home directory as it was" "$before" "$(listing "$installer_home")"
  done
  grep -q . "$runs" || fail "the installs ran no mandb"
  expect_eq "mandb runs of the install and uninstall without --user-db" "" "$(grep -v -e '--user-db' "$runs")"
}

run_case "$the_case"
