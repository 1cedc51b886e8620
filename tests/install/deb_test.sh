#!/usr/bin/env bash
# The Debian package holds exactly what it should, with its fields, and
# lintian finds nothing to say about it when a real maintainer address is
# given (the default address is a placeholder that lintian rejects).
# Its Depends names the package of every shared library the program needs.
#   deb_test.sh CASE BUILD_DIR PACKAGE_DIR LINK   CASE: one of the case_ functions
#     PACKAGE_DIR: where the case package makes the package, once for the
#     build tree, that every other case reads (their ctest fixture)
#     LINK: the build's link (static-pie, static, pie)
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
the_case=$1
build=$2
packages=$3
link=$4
if ! have dpkg-deb; then skip "dpkg-deb is not installed"; finish; fi
maintainer="zindra developers <maintainers@zindra.example.org>"

case_package() {
  must rm -rf "$packages"
  package_into DEB "$build" "$packages" -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer"
  must rm -rf "$packages/_CPack_Packages"
  expect_eq "packages made" 1 "$(find "$packages" -name '*.deb' | awk 'END { print NR }')"
}
if [ "$the_case" != package ]; then
  deb=$(ls "$packages"/*.deb) || { fail "no .deb in $packages: the case package makes it"; finish; }
  # The architecture of the program the package holds.
  arch=$(elf_arch "$build/zindra" deb) || { fail "architecture of $build/zindra: $arch"; finish; }
fi

# Its name, files and fields, and its changelog and copyright.
case_contents() {
  expect_eq "package file name" "zindra_${ZINDRA_VERSION}_${arch}.deb" "$(basename "$deb")"
  # What the build's list of installed files puts in the package.
  expect_eq "package files" "$(awk -F '\t' '$1 == "deb" { print "." $2 }' "$build/installed-files.tsv" | sort)" \
    "$(dpkg -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
  expect_eq "package name" zindra "$(dpkg-deb -f "$deb" Package)"
  expect_eq "package version" "$ZINDRA_VERSION" "$(dpkg-deb -f "$deb" Version)"
  expect_eq "package architecture" "$arch" "$(dpkg-deb -f "$deb" Architecture)"
  expect_eq "package maintainer" "$maintainer" "$(dpkg-deb -f "$deb" Maintainer)"
  # The summary, then each line of the long description, one space in.
  expect_eq "package description, line by line" "$ZINDRA_SUMMARY
$(sed 's/^$/./; s/^/ /' "$ZINDRA_DESCRIPTION_FILE")" "$(dpkg-deb -f "$deb" Description)"
  must dpkg-deb -x "$deb" "$work/unpacked"
  changelog=$(zcat "$work/unpacked/usr/share/doc/zindra/changelog.gz") || { fail "no changelog.gz"; finish; }
  expect_eq "the changelog's first entry is this version" "zindra ($ZINDRA_VERSION)" \
    "$(head -n 1 <<<"$changelog" | sed 's/).*/)/')"
  grep -q "^ -- $maintainer  " <<<"$changelog" ||
    fail "the changelog is not signed by the package's maintainer"
  head -n 1 "$work/unpacked/usr/share/doc/zindra/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"
}

# Debian names a shared library's package after its soname (libfoo.so.1 in
# libfoo1, libfoo2.so.3 in libfoo2-3); glibc's libraries and its dynamic
# loader are all in libc6.
library_package() {  # soname
  case $1 in
    libc.so.* | libm.so.* | libpthread.so.* | libdl.so.* | librt.so.* | ld.so.* | ld-linux*.so.* | ld64.so.*)
      echo libc6
      ;;
    *)
      local name=${1%%.so.*}
      [[ $name != *[0-9] ]] || name+=-
      echo "${name//_/-}${1##*.so.}" | tr '[:upper:]' '[:lower:]'
      ;;
  esac
}
case_depends() {
  if have readelf; then
    needed=$(readelf -d "$build/zindra" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
    wanted=$(for soname in $needed; do library_package "$soname"; done | sort -u)
    depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d' | sort -u)
    expect_eq "Depends: the packages of the libraries the program needs" "$wanted" "$depends"
  else
    skip "readelf is not installed"
  fi
}

case_lintian() {
  if have lintian; then
    # Every tag down to the pedantic and informational ones (overridden tags
    # are not shown); lintian's scratch files go to the test's directory.
    expect_eq "lintian says nothing" "" \
      "$(TMPDIR=$work lintian -EvIL +pedantic --fail-on none "$deb" 2>&1 |
        grep -v -e '^running with root privileges' -e '^N: ')"
  else
    skip "lintian is not installed"
  fi
}

# The overrides are chosen when the package is made, for the lintian on
# PATH then (a tree may be configured before lintian is installed): each
# reading of a static PIE has its own, and lintian reports one that nothing
# matched.  Made with stand-ins of lintian, where no lintian is named;
# registered for a static PIE only, which lintian reads two ways.
case_overrides_follow_lintian() {
  [ "$link" = static-pie ] || { fail "the link is $link, not static-pie"; return; }
  local entry version carried left overrides
  # version | the override it must carry | the one it must not
  for entry in "2.116.3+deb12u1|shared-library-lacks-prerequisites|statically-linked-binary" \
               "2.136.0|statically-linked-binary|shared-library-lacks-prerequisites"; do
    IFS='|' read -r version carried left <<<"$entry"
    must mkdir -p "$work/$version/bin"
    printf '#!/bin/sh\necho "Lintian v%s"\n' "$version" >"$work/$version/bin/lintian"
    must chmod +x "$work/$version/bin/lintian"
    PATH=$work/$version/bin:$PATH package_into DEB "$build" "$work/$version/pkg" -D CPACK_ZINDRA_LINTIAN=
    must dpkg-deb -x "$work/$version"/pkg/*.deb "$work/$version/unpacked"
    overrides=$work/$version/unpacked/usr/share/lintian/overrides/zindra
    grep -q "^zindra: $carried " "$overrides" || fail "lintian $version: no override $carried"
    grep -q "^zindra: $left " "$overrides" && fail "lintian $version: an override $left"
  done
}

# The override of .comment is there exactly where the packaged program has
# the section (llvm-strip, which CPack runs in a clang build, drops it),
# as read off the program: in the package of the tree, and in one made
# with a stand-in of readelf that lists no .comment.
has_comment_override() { grep -q 'binary-has-unneeded-section \.comment ' "$1/usr/share/lintian/overrides/zindra"; }
case_overrides_follow_program() {
  local wanted=no has=no
  must dpkg-deb -x "$deb" "$work/unpacked"
  readelf -SW "$work/unpacked/usr/bin/zindra" | grep -q '\] \.comment ' && wanted=yes
  has_comment_override "$work/unpacked" && has=yes
  expect_eq "the package's override of .comment where its program has the section" "$wanted" "$has"
  must mkdir "$work/bin"
  printf '#!/bin/sh\nreadelf "$@" | grep -v "\\] \\.comment "\n' >"$work/bin/readelf"
  must chmod +x "$work/bin/readelf"
  package_into DEB "$build" "$work/pkg" -D "CPACK_ZINDRA_READELF=$work/bin/readelf"
  must dpkg-deb -x "$work"/pkg/*.deb "$work/without"
  has_comment_override "$work/without" && fail "an override of .comment, which the program lacks"
  grep -q 'keeps \.comment' "$work/without/usr/share/lintian/overrides/zindra" &&
    fail "the comment of the override of .comment is left"
}

run_case "$the_case"
