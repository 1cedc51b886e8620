#!/usr/bin/env bash
# The install tree holds exactly what it should, with a stripped program.
#   tree_test.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
build=$1
install_into "$build" "$work/prefix"
expect_eq "install tree" "bin/zindra
share/bash-completion/completions/zindra
share/doc/zindra/LICENSE
share/fish/vendor_completions.d/zindra.fish
share/man/man1/zindra.1.gz
share/zsh/site-functions/_zindra" "$(cd "$work/prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ -x "$work/prefix/bin/zindra" ] || fail "bin/zindra is not executable"
expect_eq "installed program runs" "v0.0.0a" "$("$work/prefix/bin/zindra" --version)"
if have readelf; then
  readelf -S "$work/prefix/bin/zindra" | grep -qE '\.symtab|\.debug_' && fail "bin/zindra is not stripped"
else
  skip "readelf is not installed"
fi
expect_eq "manual page compressed without a name or time stamp" "" \
  "$(gzip -lv "$work/prefix/share/man/man1/zindra.1.gz" >/dev/null && od -An -tx1 -j4 -N4 "$work/prefix/share/man/man1/zindra.1.gz" | tr -d ' 0')"

# make install and make uninstall: the uninstall takes away every file and
# every directory the install made, and leaves what was there before (an
# empty share/man, as on a fresh system, and a file beside ours).
keep_manifests "$build"
tools=$(dirname "$0")/../../tools
prefix=$work/uninstall/usr
mkdir -p "$prefix/share/man" "$prefix/bin"
touch "$prefix/bin/other"
before=$(cd "$work/uninstall" && find . | sort)
"$tools/install-tree" install "$build" "$prefix" >/dev/null || fail "install-tree install"
[ -x "$prefix/bin/zindra" ] || fail "install-tree installed no program"
"$tools/install-tree" uninstall "$build" >/dev/null || fail "install-tree uninstall"
expect_eq "uninstall leaves the prefix as it was" "$before" "$(cd "$work/uninstall" && find . | sort)"
finish
