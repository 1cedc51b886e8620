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

# make install and make uninstall: the uninstall takes away every file and
# every directory the install made, and leaves what was there before (an
# empty share/man, as on a fresh system, and a file beside ours).
keep_manifests "$build"
tools=$(dirname "$0")/../../tools
stage=$work/uninstall
mkdir -p "$stage/usr/share/man" "$stage/usr/bin"
touch "$stage/usr/bin/other"
before=$(cd "$stage" && find . | sort)
DESTDIR=$stage "$tools/install-tree" install "$build" /usr >/dev/null || fail "install-tree install"
[ -x "$stage/usr/bin/zindra" ] || fail "install-tree installed no program"
"$tools/install-tree" uninstall "$build" >/dev/null || fail "install-tree uninstall"
expect_eq "uninstall leaves the prefix as it was" "$before" "$(cd "$work/uninstall" && find . | sort)"
finish
