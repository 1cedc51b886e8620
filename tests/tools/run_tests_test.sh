#!/usr/bin/env bash
# tools/run-tests (make test's and CI's runner) over a small suite with a
# test of each outcome: its exit status, and the report of every test that
# did not run, with its reason.
#   run_tests_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
run_tests=$1/tools/run-tests
fixture=$(dirname "$0")/run_tests_fixture

for outcomes in all quiet none; do
  cmake -S "$fixture" -B "$work/$outcomes" -DOUTCOMES="$outcomes" >/dev/null ||
    { fail "configure the $outcomes suite"; finish; }
done

# suite, run-tests option (- for none), the run's status (ctest's 8 for a
# failed test or a suite of none), and a line the report must hold (- for none)
while read -r outcomes option want line; do
  [ "$option" != - ] || option=
  "$run_tests" ${option:+"$option"} "$work/$outcomes" >"$work/report" 2>&1
  expect_eq "status of run-tests $option on the $outcomes suite" "$want" "$?"
  [ "$line" = - ] || grep -qF -- "$line" "$work/report" ||
    { fail "run-tests $option on the $outcomes suite does not say: $line"; cat "$work/report" >&2; }
done <<'CASES'
all   -            8 Skipped: skips
all   --no-skips   8 Skipped: skips
quiet -            0 Skipped: skips
quiet --no-skips   1 run-tests: 1 tests did not run; every test must run here
none  -            8 No tests were found
none  --no-skips   8 No tests were found
CASES

# The test run takes the test run's jobs, not the build's (tools/lib.sh):
# the jobs ctest is given, from a ctest first on PATH that logs them.
must mkdir -p "$work/fakebin"
printf '%s\n' '#!/bin/sh' 'echo "$*" >>"$CTEST_LOG"' "exec '$(command -v ctest)' \"\$@\"" >"$work/fakebin/ctest"
must chmod 755 "$work/fakebin/ctest"
PATH=$work/fakebin:$PATH CTEST_LOG=$work/ctest.log CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2 \
  "$run_tests" "$work/quiet" >"$work/report" 2>&1
expect_eq "ctest's jobs, CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2" "-j 2" \
  "$(grep -oE -- '-j [0-9]+' "$work/ctest.log")"

# What follows ctest's own output: each test that did not run, its reason
# indented below it.
"$run_tests" "$work/all" >"$work/report" 2>&1
expect_eq "the report of the tests that did not run" "Skipped: skips
    skip: the tool is missing
Not Run: needs_file
    Unable to find required file: $work/all/absent_file
Not Run: no_program
    Unable to find executable: $work/all/absent_program" \
  "$(sed -n '/^\(Skipped\|Not Run\): /,$p' "$work/report")"

for args in "" "--no-skips" "$work"; do
  "$run_tests" ${args:+"$args"} >/dev/null 2>&1
  expect_eq "exit status of run-tests '$args' (a usage error)" 2 "$?"
done
finish
