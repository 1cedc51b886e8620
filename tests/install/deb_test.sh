#!/usr/bin/env bash
# The Debian package holds exactly what it should, with its fields, and
# lintian finds nothing to say about it when a real maintainer address is
# given (the default address is a placeholder that lintian rejects).
# Its Depends names the package of every shared library the program needs.
#   deb_test.sh CASE BUILD_DIR     CASE: one of the case_ functions
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
the_case=$1
build=$2
if ! have dpkg-deb; then skip "dpkg-deb is not installed"; finish; fi
maintainer="zindra developers <maintainers@zindra.example.org>"
package_into DEB "$build" "$work/pkg" -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=$maintainer"
deb=$(ls "$work"/pkg/*.deb) || { fail "cpack made no .deb"; finish; }
# The architecture of the program the package holds.
arch=$(elf_arch "$build/zindra" deb) || { fail "architecture of $build/zindra: $arch"; finish; }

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

run_case "$the_case"
