#!/usr/bin/env bash
# The installs people run from one checkout, in order: its owner builds
# with the README's first command, root installs under a system prefix and
# the owner under their home, each twice, with a `make clean` and a rebuild
# between, and then both uninstall, in either order.  Every step succeeds
# but those that cannot (root building in the owner's tree, root installing
# from a tree the owner has not built or has changed since, the owner
# removing root's files),
# which fail and say what to run.  Both prefixes end exactly as they began,
# and nothing in the checkout is left to anyone but its owner.
#   install_sequence_test.sh SOURCE_DIR BUILD_DIR   BUILD_DIR: left out of the copy
# It runs on a copy of the sources, as root with the unprivileged user
# nobody as the owner.  An ordinary user runs it as root of a user
# namespace that maps their subordinate ids too (newuidmap, from uidmap,
# and /etc/subuid, which useradd fills in), so that the owner is another
# user there as well; where no such namespace can be made, it runs the
# owner's steps alone and is skipped for root's.
set -uo pipefail
. "$(dirname "$0")/../../tools/lib.sh"
reexec_as_namespace_root "$0" "$@"
. "$(dirname "$0")/../lib.sh"
real_clock
src=$1
build=$2
# The Makefile's settings come from this test alone, not from a make that
# runs the suite.
unset MAKEFLAGS MFLAGS MAKEOVERRIDES MAKELEVEL BUILD ARGS CMAKE_FLAGS prefix PREFIX DESTDIR

chmod 755 "$work"
user=$work/user
tree=$user/zindra
home=$user/home
sys=$work/usr-local
must mkdir -p "$home"
copy_sources "$src" "$tree" "$build"
# The owner builds through a compiler cache of their own, outside the
# checkout, where ccache is installed: the rebuild after make clean then
# compiles nothing anew.
owner_cache=()
if have ccache; then
  must mkdir -p "$user/ccache"
  owner_cache=(CCACHE_DIR="$user/ccache" CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A system prefix as a fresh Debian has it.
must mkdir -p "$sys"/{bin,etc,games,include,lib,sbin,share/man,src}
must ln -s share/man "$sys/man"

if [ "$(id -u)" -eq 0 ]; then
  have setpriv || { echo "skip: setpriv is not installed"; exit "$SKIP"; }
  probe setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null ||
    { echo "skip: root here cannot become nobody (a user namespace that maps no other user)"; exit "$SKIP"; }
  must chown -R 65534:65534 "$user"
  owner=$(stat -c %U "$tree")
  as() {  # who command...
    if [ "$1" = user ]; then
      setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME="$home" "${owner_cache[@]}" "${@:2}"
    else
      "${@:2}"
    fi
  }
else
  owner=$(id -un)
  as() { env HOME="$home" "${owner_cache[@]}" "${@:2}"; }
  skip "not root, and no user namespace with subordinate ids (uidmap's newuidmap, /etc/subuid): root's installs from the owner's tree"
fi

listing() { (cd "$1" && find . -printf '%m %p\n' | sort); }
start_sys=$(listing "$sys")
start_home=$(listing "$home")
lines=$(awk 'END { print NR }' "$tree/cmd/zindra/main.cpp")

# who, what must come of it (ok, or a text that the failure must print),
# and the command, run in the checkout.
sequence=(
  "user|ok|make run ARGS=-l"
  "root|su $owner -c 'make run ARGS=-l'|make run ARGS=-l"
  "root|ok|make install PREFIX=$sys"
  "root|ok|make install PREFIX=$sys"
  "user|ok|make install PREFIX=$home/.local"
  "user|ok|make install PREFIX=$home/.local"
  "user|ok|make clean"
  "root|su $owner -c 'make -C $tree'|make install PREFIX=$sys"
  "user|ok|make run ARGS=-l"
  "user|ok|touch cmd/zindra/main.cpp"
  "root|su $owner -c 'make -C $tree'|make install PREFIX=$sys"
  "user|ok|make"
  "root|ok|make install PREFIX=$sys"
  "user|ok|make install PREFIX=$home/.local"
  "user|Uninstall it as root: make uninstall PREFIX=$sys|make uninstall PREFIX=$sys"
  "user|ok|make uninstall PREFIX=$home/.local"
  "root|ok|make uninstall PREFIX=$sys"
  "root|ok|make install PREFIX=$sys"
  "user|ok|make install PREFIX=$home/.local"
  "root|ok|make uninstall PREFIX=$sys"
  "user|ok|make uninstall PREFIX=$home/.local"
)
n=0
for entry in "${sequence[@]}"; do
  IFS='|' read -r who expect command <<<"$entry"
  n=$((n + 1))
  step="step $n, $who: $command"
  if [ "$(id -u)" -ne 0 ] && [[ $who == root || $command == *"$sys"* ]]; then continue; fi
  before="$(listing "$sys")
$(listing "$home")"
  status=0
  (cd "$tree" && as "$who" bash -c "$command") >"$work/out" 2>"$work/err" || status=$?
  if [ "$expect" = ok ]; then
    [ "$status" -eq 0 ] || { fail "$step"; cat "$work/out" "$work/err" >&2; }
  else
    [ "$status" -ne 0 ] || fail "$step: succeeded"
    grep -qF "$expect" "$work/err" || { fail "$step: does not say to run $expect"; cat "$work/err" >&2; }
    expect_eq "$step: changed a prefix" "$before" "$(listing "$sys")
$(listing "$home")"
  fi
  case $expect/$command in
    "ok/make run"*) expect_eq "$step: the count" "$lines main.cpp" "$(tail -n 1 "$work/out")" ;;
  esac
  strays=$(find "$tree" ! -user "$owner" | head -n 3)
  expect_eq "$step: files in the checkout that are not $owner's" "" "$strays"
  [ -z "$strays" ] || break
done
expect_eq "the system prefix ends as it began" "$start_sys" "$(listing "$sys")"
expect_eq "the home directory ends as it began" "$start_home" "$(listing "$home")"
finish
