#!/usr/bin/env bash
# The Debian fixture's autopkgtest (debian/tests), run as Debian's
# infrastructure runs it, on the package the fixture builds from the release
# tarball: autopkgtest's null runner installs the package and the tests'
# dependencies on this machine and runs the tests there, so it needs root
# (a CI machine, or a fresh root file system).  Every test must pass, none
# be skipped.  The package is removed again at the end.
#   autopkgtest_test.sh TARBALL
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
tarball=$(realpath "$1")
name=$(basename "$tarball" .tar.gz)
version=${name#zindra-}
if [ "$(id -u)" -ne 0 ]; then skip "needs root (the null runner installs the package here)"; finish; fi
if ! have autopkgtest; then skip "autopkgtest is not installed"; finish; fi
if dpkg-query -W zindra >/dev/null 2>&1; then skip "zindra is already installed"; finish; fi
on_exit 'dpkg -r zindra >/dev/null 2>&1'

# The source tree a packager has: the tarball with the fixture's debian/.
deb=$work/deb
mkdir -p "$deb"
tar xzf "$tarball" -C "$deb" && debian_fixture "$deb/$name" "$version" ||
  { fail "cannot make the Debian source tree from $tarball"; finish; }
# The suite already ran in the release test's build of the same package;
# here the package is what is tested.
if ! (cd "$deb/$name" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
      DEB_BUILD_PROFILES=nocheck dpkg-buildpackage -us -uc -b -J"$(build_jobs)") >"$deb/build.log" 2>&1; then
  tail -n 60 "$deb/build.log"
  fail "dpkg-buildpackage"
  finish
fi

# autopkgtest's status: 0 every test passed, 2 one was skipped, 4 and
# above a failure or a broken test bed.
status=0
autopkgtest --output-dir "$work/out" "$deb"/zindra_*.deb "$deb/$name/" -- null \
  >"$work/autopkgtest.log" 2>&1 || status=$?
cat "$work/out/summary" 2>/dev/null
grep -E '^[0-9]+% tests passed' "$work/autopkgtest.log"
if [ "$status" -ne 0 ]; then
  tail -n 80 "$work/autopkgtest.log"
  fail "autopkgtest ended with status $status"
fi
finish
