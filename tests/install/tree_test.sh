#!/usr/bin/env bash
# The install tree and the Debian package hold exactly what they should.
#   tree_test.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/lib.sh"
build=$1
install_into "$build" "$work/prefix"
expect_eq "install tree" "bin/zindra
share/bash-completion/completions/zindra
share/fish/vendor_completions.d/zindra.fish
share/man/man1/zindra.1
share/zsh/site-functions/_zindra" "$(cd "$work/prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ -x "$work/prefix/bin/zindra" ] || fail "bin/zindra is not executable"
expect_eq "installed program runs" "v0.0.0a" "$("$work/prefix/bin/zindra" --version)"

if ! have dpkg-deb; then skip "dpkg-deb is not installed"; finish; fi
package_into DEB "$build" "$work/pkg"
deb=$(ls "$work"/pkg/*.deb)
arch=$(dpkg --print-architecture)
expect_eq "package file name" "zindra_0.0.0a_${arch}.deb" "$(basename "$deb")"
expect_eq "package files" "./usr/bin/zindra
./usr/share/bash-completion/completions/zindra
./usr/share/fish/vendor_completions.d/zindra.fish
./usr/share/man/man1/zindra.1
./usr/share/zsh/vendor-completions/_zindra" "$(dpkg -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
expect_eq "package name" zindra "$(dpkg-deb -f "$deb" Package)"
expect_eq "package version" 0.0.0a "$(dpkg-deb -f "$deb" Version)"
expect_eq "package architecture" "$arch" "$(dpkg-deb -f "$deb" Architecture)"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "package has no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "package has no description"
finish
