#!/usr/bin/env bash
# The number of jobs the tools take (tools/lib.sh): the tool's own
# variable, then Debian's parallel=N, then every core; and every build and
# test step takes it.
#   jobs_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
source_dir=$1
must . "$source_dir/tools/lib.sh"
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

# Each step run under DEB_BUILD_OPTIONS=parallel=N alone, with cmake and
# ctest on PATH that write down their arguments: the build or test run
# they start is given N jobs.  N is a figure no machine's core count is
# likely to be.
n=13
unset CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL
export DEB_BUILD_OPTIONS="nocheck parallel=$n"
mkdir -p "$work/bin" "$work/tree"
touch "$work/tree/CTestTestfile.cmake"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$work/calls" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
# The step, and the call of it that starts the build or the test run.
while IFS='|' read -r step call; do
  rm -f "$work/calls"
  (cd "$source_dir" && PATH=$work/bin:$PATH eval "$step") >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; fail "$step"; continue; }
  grep -qxF "${call//TREE/$work/tree}" "$work/calls" ||
    { fail "$step: not $n jobs"; cat "$work/calls" >&2; }
done <<CASES
make build BUILD="\$work/tree"|cmake --build TREE -j $n
make all BUILD="\$work/tree"|cmake --build TREE -j $n --target zindra_built
tools/install-tree build "\$work/tree"|cmake --build TREE -j $n --target zindra_built
cmake_build "\$work/tree" --target x|cmake --build TREE -j $n --target x
tools/run-tests "\$work/tree"|ctest --test-dir TREE --output-on-failure --no-tests=error -j $n
CASES

# No script starts a build or a test run but through the rule.  A build is
# cmake_build's: its definition alone spells cmake --build out, with the
# Makefile's, which cannot call it and takes the rule's figure.  A test run
# or a package's build names the rule's jobs (a listing of the tests runs
# none).  And no script sets the jobs itself: the rule's variables (the
# tests of the rule, which set them to see them taken, aside), make's
# flags, or a figure given to a build tool.  The tests of the tools that
# pass the variables on (CI's, the Debian root's) set them too.
scripts='Makefile tools/* bench/run .ci/run tests/*/*.sh tests/release/debian/tests/*'
scan() {  # grep -E option and pattern...
  # shellcheck disable=SC2086 # the scripts' patterns, expanded in the tree
  (cd "$source_dir" && grep -nE "$@" $scripts 2>/dev/null) | grep -vE '^[^:]*:[0-9]+:[[:space:]]*#'
}
# shellcheck disable=SC2016 # the scripts' own expansions, matched as text
bypasses=$(
  scan -e 'cmake --build|ctest --test-dir|dpkg-buildpackage -|rpmbuild -b' \
    -e '(cmake|ctest|make|ninja)[^|;&]* (-j|--parallel)[= ]*[0-9]' | grep -vE '^tests/tools/jobs_test.sh:' |
    grep -vE -e '^tools/lib.sh:[0-9]+:  cmake --build "\$1" -j "\$\(build_jobs\)" "\$\{@:2\}"$' \
      -e '^Makefile:[0-9]+:	cmake --build \$\(BUILD\) -j \$\(jobs\)$' \
      -e '(ctest --test-dir|dpkg-buildpackage|rpmbuild).*(-[jJ] *"?\$\(?(build|test)_jobs|_smp_build_ncpus \$\(build_jobs\))' \
      -e '--show-only' -e 'ctest --test-dir [^ ]+ -N '
  scan -e '(CMAKE_BUILD_PARALLEL_LEVEL|CTEST_PARALLEL_LEVEL)=|DEB_BUILD_OPTIONS=.*parallel=|MAKEFLAGS=.*-j' |
    grep -vE '^tests/tools/(jobs|run_tests|ci_run|debian_root)_test.sh:')
expect_eq "builds and test runs that bypass the jobs rule" "" "$bypasses"
finish
