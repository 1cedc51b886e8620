#!/usr/bin/env bash
# The number of jobs the tools take (tools/lib.sh): the tool's own
# variable, then Debian's parallel=N, then every core.
#   jobs_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
must . "$1/tools/lib.sh"
# Every core is the figure of an nproc first on PATH, which no figure of
# the cases below equals, whatever the machine's core count.
cores=9973
must mkdir -p "$work/fakebin"
printf '%s\n' '#!/bin/sh' "echo $cores" >"$work/fakebin/nproc"
must chmod 755 "$work/fakebin/nproc"
export PATH=$work/fakebin:$PATH

# CMAKE_BUILD_PARALLEL_LEVEL, CTEST_PARALLEL_LEVEL, DEB_BUILD_OPTIONS (- for
# unset), then the build's and the test run's jobs (cores: every core)
while IFS='|' read -r build test debian want_build want_test; do
  unset CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL DEB_BUILD_OPTIONS
  [ "$build" = - ] || export CMAKE_BUILD_PARALLEL_LEVEL=$build
  [ "$test" = - ] || export CTEST_PARALLEL_LEVEL=$test
  [ "$debian" = - ] || export DEB_BUILD_OPTIONS=$debian
  case_name="build=$build test=$test DEB_BUILD_OPTIONS='$debian'"
  expect_eq "build jobs for $case_name" "${want_build/cores/$cores}" "$(build_jobs)"
  expect_eq "test jobs for $case_name" "${want_test/cores/$cores}" "$(test_jobs)"
done <<'CASES'
-|-|-|cores|cores
3|-|-|3|cores
-|5|-|cores|5
3|5|parallel=7|3|5
-|-|parallel=7|7|7
-|-|nocheck parallel=7 nostrip|7|7
-|-|nocheck,parallel=7|7|7
-|-|noparallel=7|cores|cores
|x|parallel=2|2|2
0|-|-|cores|cores
CASES
finish
