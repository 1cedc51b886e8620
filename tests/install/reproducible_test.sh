#!/usr/bin/env bash
# Two builds of one commit give byte-identical packages: each from its own
# clone in another directory, under time zones 26 hours apart (so that
# their local dates differ), with SOURCE_DATE_EPOCH left to its default, the
# last commit's time.  Builds twice, so it runs in CI rather than in ctest.
#   reproducible_test.sh SOURCE_CHECKOUT
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
source_dir=$1
for tool in git cpack rpmbuild dpkg-deb; do have "$tool" || skip "$tool is not installed"; done
[ -e /usr/share/zoneinfo/Etc/GMT+12 ] || skip "tzdata is not installed"
[ ${#skipped[@]} -eq 0 ] || finish
unset SOURCE_DATE_EPOCH

build() {  # directory time-zone
  git clone -q "$source_dir" "$1" || { fail "git clone into $1"; return; }
  (cd "$1" && export TZ=$2 &&
    cmake -S . -B build -G Ninja -DZINDRA_TESTS=OFF >/dev/null &&
    cmake_build build >/dev/null &&
    cd build && cpack -G DEB >/dev/null && cpack -G RPM >/dev/null) || fail "build in $1 (TZ=$2)"
}
build "$work/one/zindra" Etc/GMT+12
build "$work/two/elsewhere/zindra-copy" Etc/GMT-14

for pattern in 'zindra_*.deb' 'zindra-*.rpm'; do
  first=$(find "$work/one/zindra/build" -maxdepth 1 -name "$pattern")
  second=$(find "$work/two/elsewhere/zindra-copy/build" -maxdepth 1 -name "$pattern")
  if [ -z "$first" ] || [ -z "$second" ]; then fail "no $pattern made"; continue; fi
  expect_eq "sha256 of $(basename "$first")" "$(sha256sum <"$first")" "$(sha256sum <"$second")"
  echo "$(basename "$first"): $(sha256sum <"$first" | cut -c1-16)..."
done
finish
