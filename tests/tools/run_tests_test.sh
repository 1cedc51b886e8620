#!/usr/bin/env bash
# tools/run-tests (make test's and CI's runner) over a small suite with a
# test of each outcome: its exit status, and the report of every test that
# did not run, with its reason.
#   run_tests_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
run_tests=$1/tools/run-tests
fixture=$(dirname "$0")/run_tests_fixture

for outcomes in all quiet; do
  cmake -S "$fixture" -B "$work/$outcomes" -DOUTCOMES="$outcomes" >/dev/null ||
    { fail "configure the $outcomes suite"; finish; }
done

# suite, run-tests option (- for none), the run's verdict
while read -r outcomes option want; do
  [ "$option" != - ] || option=
  "$run_tests" $option "$work/$outcomes" >"$work/report" 2>&1
  status=$?
  verdict=passed; [ "$status" -eq 0 ] || verdict=failed
  expect_eq "verdict of run-tests $option on the $outcomes suite (status $status)" "$want" "$verdict"
done <<'CASES'
all   -            failed
all   --no-skips   failed
quiet -            passed
quiet --no-skips   failed
CASES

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
  "$run_tests" $args >/dev/null 2>&1
  expect_eq "exit status of run-tests '$args' (a usage error)" 2 "$?"
done
finish
