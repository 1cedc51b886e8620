#!/usr/bin/env bash
# The shared helpers of the shell tests (tests/lib.sh), against fakes of
# the tools they run.
#   lib_test.sh CASE
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1

# Cases that package one build tree at once take turns: cpack builds the
# tree first, and two builds of one tree at a time break each other.  The
# fake cpack holds the tree for a while, and fails if another holds it.
case_package_turns() {
  local build=$work/build
  mkdir -p "$work/fakebin" "$build"
  cat >"$work/fakebin/cpack" <<'FAKE'
#!/bin/sh
mkdir "$FAKE_TREE/held" 2>/dev/null || { echo "another cpack holds the tree" >&2; exit 1; }
sleep 0.3
rmdir "$FAKE_TREE/held"
FAKE
  chmod +x "$work/fakebin/cpack"
  local i status=0
  for i in 1 2 3; do
    (PATH=$work/fakebin:$PATH FAKE_TREE=$build package_into DEB "$build" "$work/pkg$i") &
  done
  for i in 1 2 3; do wait -n || status=$?; done
  [ "$status" -eq 0 ] || fail "three cases packaging one tree at once: one failed (status $status)"
}

# A script of cases as the tests write them, run as ctest runs one case:
# each case records its scratch directory.  Its own scratch directories
# land under ours.  (Indented, so that the build registers none of them.)
child_cases() {
  cat >"$work/child.sh" <<'CHILD'
  set -uo pipefail
  . "$LIB"
  echo "$work" >"$WORK_RECORD"
  case_must_fails() { must false; echo "ran on"; }
  case_must_passes() { must true; echo "ran on"; }
  case_fails() { fail "a check"; }
  case_passes() { :; }
  case_skips() { skip "no tool"; }
  run_case "$1"
CHILD
  mkdir -p "$work/tmp"
}
run_child() {  # case
  LIB=$(dirname "$0")/../lib.sh WORK_RECORD=$work/record TMPDIR=$work/tmp \
    bash "$work/child.sh" "$1" >"$work/out" 2>"$work/err"
}

# A failed setup step ends its case at once, naming the step; one that
# worked lets the case go on.
case_must_ends_its_case() {
  child_cases
  local entry name want ran message status
  # case | status | goes on past the step | what standard error says
  for entry in "must_fails|1|no|setup step failed (status 1): false" "must_passes|0|yes|"; do
    IFS='|' read -r name want ran message <<<"$entry"
    run_child "$name"
    status=$?
    expect_eq "$name: status" "$want" "$status"
    if grep -qx "ran on" "$work/out"; then
      [ "$ran" = yes ] || fail "$name: the case ran on past its failed step"
    else
      [ "$ran" = no ] || fail "$name: the case stopped at a step that worked"
    fi
    [ -z "$message" ] || grep -qF "FAIL: $message" "$work/err" ||
      fail "$name: no '$message' in: $(cat "$work/err")"
  done
}

# A failed case keeps its scratch directory and says where; a case that
# passed or was skipped leaves nothing.
case_failed_case_keeps_its_directory() {
  child_cases
  local entry name want kept status dir
  # case | status | scratch directory kept
  for entry in "fails|1|yes" "must_fails|1|yes" "passes|0|no" "skips|77|no"; do
    IFS='|' read -r name want kept <<<"$entry"
    rm -f "$work/record"
    run_child "$name"
    status=$?
    expect_eq "$name: status" "$want" "$status"
    dir=$(cat "$work/record" 2>/dev/null) || { fail "$name: no scratch directory recorded"; continue; }
    if [ "$kept" = yes ]; then
      [ -d "$dir" ] || fail "$name: the failed case's scratch directory went"
      grep -qF "$dir" "$work/err" || fail "$name: standard error does not say where it is: $(cat "$work/err")"
    else
      [ ! -e "$dir" ] || fail "$name: the scratch directory stayed"
      grep -qF "$dir" "$work/err" && fail "$name: standard error names the directory: $(cat "$work/err")"
    fi
  done
}

run_case "$the_case"
