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

run_case "$the_case"
