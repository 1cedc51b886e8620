#!/usr/bin/env bash
# .ci/run in a stand-in checkout: the script itself, tools/lib.sh, the
# table of architectures and the README, with every tool it runs (make,
# cmake, tools/debian-root, the test scripts...) a stand-in that logs its
# call, so that no build, root or package is made.  The driver runs
# stand-in steps (ZINDRA_CI_STEPS).
#   ci_run_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
source_dir=$2
tree=$work/tree

# One stand-in for every tool: it logs its name and arguments (the roots'
# directory as ROOTS), fails where FAKE_FAIL names it, and refuses to read
# a build tree that was not built.  A failed one leaves a scratch directory
# in the /tmp of the root it runs in, as a failed test case keeps its own.
cat >"$work/fake" <<'FAKE'
#!/bin/bash
name=$(basename "$0")
line="$name $*"
[ -z "${CI_ROOTS:-}" ] || line=${line//"$CI_ROOTS"/ROOTS}
echo "$line" >>"$FAKE_LOG"
if [ "${FAKE_FAIL:-}" = "$name" ]; then
  [ -z "${FAKE_TMP:-}" ] || { mkdir -p "$FAKE_TMP/tmp.case" && echo "the case's files" >"$FAKE_TMP/tmp.case/out"; }
  echo "$name: failed, as told" >&2
  exit 1
fi
built() { [ -e "$1/.built" ] || { echo "$name: $1 is not built" >&2; exit 1; }; }
case $name in
  make)
    case $1 in
      build | run) mkdir -p build && touch build/CMakeCache.txt build/.built ;;
      test) make build && tools/run-tests build ;;  # the Makefile's test target
      dist) touch zindra-1.tar.gz && echo "$PWD/zindra-1.tar.gz" ;;
      *) exit 2 ;;
    esac
    ;;
  cmake)
    if [ "$1" = --build ]; then
      [ -e "$2/CMakeCache.txt" ] || { echo "cmake: $2 is not configured" >&2; exit 1; }
      touch "$2/.built"
      programs=$FAKE_PROGRAMS/$(basename "$2")
      [ ! -d "$programs" ] || cp -r "$programs/." "$2/"
    else
      while [ $# -gt 0 ] && [ "$1" != -B ]; do shift; done
      mkdir -p "$2" && touch "$2/CMakeCache.txt" && echo "${CFLAGS-unset}" >"$2/cflags"
    fi
    ;;
  dpkg-buildflags) echo 'export CFLAGS="-O0 -from-dpkg-buildflags"' ;;
  valgrind) while [[ $1 == -* ]]; do shift; done; exec "$@" ;;
  run-tests)
    no_skips=
    [ "$1" != --no-skips ] || { no_skips=1; shift; }
    built "$1"
    if [ -n "${FAKE_SKIP:-}" ]; then
      echo "Skipped: a.case"
      [ -z "$no_skips" ] || exit 1
    fi
    ;;
  lint) [ "$1" = --no-tidy ] || built "${1:-build}" ;;
  deb_system_test.sh) built "$1" ;;
  release_test.sh | cross_build_test.sh | autopkgtest_test.sh) [ -f "$1" ] || { echo "no tarball '$1'" >&2; exit 1; } ;;
  debian-root)
    case $1 in
      make) mkdir -p "$3/tmp" "$3/src" ;;
      remove) rm -rf "$2" ;;
      enter)
        shift
        while [[ $1 == --* ]]; do [ "$1" != --user ] || shift; shift; done
        [ -d "$1/src" ] || { echo "debian-root: $1 is no root" >&2; exit 1; }
        cd "$FAKE_TREE" && FAKE_TMP=$1/tmp bash -c "$2"
        ;;
    esac
    ;;
esac
FAKE
# The programs the stand-in builds give: the end-to-end cases run
# FAKE_E2E_PROGRAM under the wrapper, and the fuzz targets pass.
mkdir -p "$work/bin" "$work/valgrind" "$work/programs/build-dyn/tests" "$work/programs/build-fuzz/fuzz"
cat >"$work/programs/build-dyn/tests/e2e_tests" <<'FAKE'
#!/bin/bash
# shellcheck disable=SC2086  # the wrapper's words
$ZINDRA_E2E_WRAPPER "${FAKE_E2E_PROGRAM:-/bin/true}" || exit 1
echo "[  PASSED  ] 1 test."
FAKE
for target in reader scan; do cp "$work/fake" "$work/programs/build-fuzz/fuzz/${target}_fuzz"; done
for tool in make cmake dpkg-buildflags; do cp "$work/fake" "$work/bin/$tool"; done
cp "$work/fake" "$work/valgrind/valgrind"
chmod +x "$work/fake" "$work/bin"/* "$work/valgrind"/* "$work/programs"/*/*/*
export PATH=$work/bin:$PATH FAKE_LOG=$work/log FAKE_TREE=$tree FAKE_PROGRAMS=$work/programs
export CMAKE_BUILD_PARALLEL_LEVEL=2 FUZZ_SECONDS=1
unset CI_ROOTS ZINDRA_CI_STEPS

stand_ins="tools/install-deps tools/run-tests tools/lint tools/cross-test tools/debian-root
  tests/install/deb_system_test.sh tests/install/reproducible_test.sh tests/release/release_test.sh
  tests/release/cross_build_test.sh tests/release/autopkgtest_test.sh"
# A fresh stand-in checkout, as a clone has it: nothing built.
stand_in() {
  rm -rf "$tree"
  local file
  for file in .ci/run tools/lib.sh packaging/architectures.tsv README.md; do
    must mkdir -p "$(dirname "$tree/$file")"
    must cp "$source_dir/$file" "$tree/$file"
  done
  for file in $stand_ins; do
    must mkdir -p "$(dirname "$tree/$file")"
    must cp "$work/fake" "$tree/$file"
  done
  : >"$FAKE_LOG"
}
# Runs .ci/run with the arguments; its status, standard output and standard
# error in $status, $work/out and $work/err.
ci() {
  status=0
  bash "$tree/.ci/run" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}
show() { cat "$work/out" "$work/err" >&2; }
# The names of the steps, as --list gives them.
step_names() { ci --list && awk '{ print $3 }' "$work/out"; }

# --list gives every step's limit, name and purpose; a row of the table
# without its function, or a function without its row, is refused, named.
case_list() {
  stand_in
  ci --list
  expect_eq "--list: the status" 0 "$status"
  [ "$status" -eq 0 ] || show
  expect_eq "--list: the lines not of a limit, a name and a purpose" "" \
    "$(grep -vE '^ *[0-9]+ s  [a-z0-9_]+ +[^ ]' "$work/out")"
  local stand_in_steps name
  while IFS='|' read -r name stand_in_steps; do
    echo "$stand_in_steps" >"$work/steps"
    ZINDRA_CI_STEPS=$work/steps ci --list
    expect_eq "--list with $name: the status" 1 "$status"
    grep -qw "$name" "$work/err" || { fail "--list with $name does not name it"; show; }
  done <<'STEPS'
lonely|steps+=$'60 lonely a row without its function\n'
orphan|step_orphan() { :; }
STEPS
}

# The run stops at the first step that fails or runs out of time, with
# status 1, and says so; "all checks passed" only when every step did.
case_driver() {
  cat >"$work/steps" <<'STEPS'
# shellcheck disable=SC2046
unset -f $(compgen -A function step_)
steps='
10 first  the first
2  second the second, which does what FAKE_SECOND says
10 third  the third
'
step_first() { echo first >>"$FAKE_LOG"; }
step_second() {
  echo second >>"$FAKE_LOG"
  case $FAKE_SECOND in fail) return 3 ;; hang) sleep 30 ;; esac
}
step_third() { echo third >>"$FAKE_LOG"; }
STEPS
  local second want_status want_steps said
  while IFS='|' read -r second want_status want_steps said; do
    stand_in
    FAKE_SECOND=$second ZINDRA_CI_STEPS=$work/steps ci
    expect_eq "a second step that does '$second': the status" "$want_status" "$status"
    expect_eq "a second step that does '$second': the steps that ran" "$want_steps" \
      "$(grep -xE 'first|second|third' "$FAKE_LOG" | tr '\n' ' ' | sed 's/ $//')"
    grep -qF "$said" "$work/out" "$work/err" || { fail "a second step that does '$second': no '$said'"; show; }
    [ "$second" = pass ] || ! grep -q 'all checks passed' "$work/out" ||
      fail "a second step that does '$second': the run says all checks passed"
  done <<'CASES'
pass|0|first second third|== all checks passed
fail|1|first second|== second: failed, status 3
hang|1|first second|== second: out of time
CASES
}

# Every step, run alone on a fresh checkout, does its work: it builds the
# tree it reads and makes the root it enters, and takes the root away.
case_alone() {
  local names name made
  stand_in
  names=$(step_names) || { fail "--list"; show; return; }
  for name in $names; do
    stand_in
    PATH=$work/valgrind:$PATH ci --step "$name"
    [ "$status" -eq 0 ] || { fail "--step $name on a fresh checkout: status $status"; show; }
    while read -r made; do
      grep -qxF "debian-root remove $made" "$FAKE_LOG" || fail "--step $name leaves the root $made"
    done < <(awk '$1 == "debian-root" && $2 == "make" { print $4 }' "$FAKE_LOG")
  done
}

# valgrind's errors fail the step: a memory error, a definite leak.
case_memcheck() {
  have valgrind || { skip "valgrind is not installed"; return; }
  have cc || { skip "no C compiler (cc)"; return; }
  local program want
  while read -r program want; do
    case $program in
      clean) echo 'int main(void) { return 0; }' ;;
      leak) echo '#include <stdlib.h>
        int main(void) { char *volatile p = malloc(64); p[0] = 1; p = 0; return 0; }' ;;
      overrun) echo '#include <stdlib.h>
        int main(void) { int *volatile p = malloc(4 * sizeof *p); int r = p[4]; free(p); return r & 0; }' ;;
    esac >"$work/$program.c"
    must cc -O0 -o "$work/$program" "$work/$program.c"
    stand_in
    FAKE_E2E_PROGRAM=$work/$program ci --step memcheck
    if [ "$want" = passes ]; then
      [ "$status" -eq 0 ] || { fail "memcheck of a $program program: status $status"; show; }
    else
      [ "$status" -ne 0 ] || { fail "memcheck of a $program program passes"; show; }
    fi
  done <<'CASES'
clean passes
leak fails
overrun fails
CASES
}

# A failed fuzz target fails the step, and is named.
case_fuzz() {
  local target
  for target in reader scan; do
    stand_in
    FAKE_FAIL=${target}_fuzz ci --step fuzz
    [ "$status" -ne 0 ] || fail "fuzz with a failed $target target passes"
    grep -q "status 1: build-fuzz/fuzz/${target}_fuzz" "$work/err" || { fail "fuzz does not name the failed $target"; show; }
  done
}

# noopt builds with dpkg-buildflags' flags, and fails, building nothing,
# when dpkg-buildflags does.
case_noopt() {
  stand_in
  ci --step noopt
  expect_eq "noopt: the status" 0 "$status"
  expect_eq "noopt: the CFLAGS its build is configured with" "-O0 -from-dpkg-buildflags" \
    "$(cat "$tree/build-noopt/cflags" 2>/dev/null)"
  stand_in
  FAKE_FAIL=dpkg-buildflags ci --step noopt
  [ "$status" -ne 0 ] || fail "noopt with a failed dpkg-buildflags passes"
  [ ! -e "$tree/build-noopt" ] || fail "noopt with a failed dpkg-buildflags configures a build"
}

# A skipped test fails the steps that say none may be, in the roots too;
# the Debian 12 chroot, where user namespaces are refused, allows skips.
case_skips() {
  local name want
  while read -r name want; do
    stand_in
    FAKE_SKIP=1 ci --step "$name"
    if [ "$want" = passes ]; then
      [ "$status" -eq 0 ] || { fail "$name with a skipped test: status $status"; show; }
    else
      [ "$status" -ne 0 ] || fail "$name with a skipped test passes"
    fi
  done <<'CASES'
suite fails
makefiles fails
dynamic_packages fails
noopt fails
trixie_root fails
trixie_user fails
testing_root fails
testing_user fails
bookworm_chroot passes
CASES
}

# In the roots, CI runs the README's two commands, but for --no-skips: what
# they run is what the README's run, make test being make build and
# tools/run-tests.
case_readme() {
  local commands want name
  commands=$(awk '/^    tools\/install-deps / { sub(/ +#.*/, ""); sub(/^ +/, ""); print }' "$source_dir/README.md")
  expect_eq "the README's commands: how many" 2 "$(awk 'END { print NR }' <<<"$commands")"
  stand_in
  (cd "$tree" && bash -c "set -e; ${commands//$'\n'/ && }") >/dev/null 2>&1 || fail "the README's commands with the stand-ins"
  want=$(grep -vx 'make test' "$FAKE_LOG")
  for name in trixie_root trixie_user testing_root testing_user; do
    stand_in
    ci --step "$name"
    [ "$status" -eq 0 ] || { fail "$name: status $status"; show; continue; }
    # What the last command in the root ran.
    awk '$1 == "debian-root" && $2 == "enter" { n = 0; split("", ran); next }
         $1 == "debian-root" { next } { ran[++n] = $0 } END { for (i = 1; i <= n; i++) print ran[i] }' "$FAKE_LOG" >"$work/ran"
    grep -qx 'run-tests --no-skips build' "$work/ran" || fail "$name: its tests are not run with --no-skips"
    expect_eq "$name: what the README's commands run" "$want" "$(sed 's/^run-tests --no-skips /run-tests /' "$work/ran")"
  done
}

# Each release of packaging/architectures.tsv has its cross step, which
# cross-tests the architectures the table gives it, with its toolchain:
# Debian 12's on the machine, the others' in their roots.  A new row is
# taken, and a release that CI has no root for is refused.
case_cross() {
  cross_steps "$source_dir/packaging/architectures.tsv"
  local loong=$'loong64\tloongarch64\tloongarch64-linux-gnu\t^loongarch64-\tloongarch64\tLoongArch\tELF64\tlittle endian\t-\t'
  { cat "$source_dir/packaging/architectures.tsv"; echo "${loong}testing"; } >"$work/table"
  cross_steps "$work/table"
  stand_in
  { cat "$source_dir/packaging/architectures.tsv"; echo "${loong}forky"; } >"$tree/packaging/architectures.tsv"
  ci --list
  [ "$status" -ne 0 ] || fail "a table with a release CI has no root for (forky): --list passes"
  grep -qw forky "$work/err" || { fail "a release CI has no root for is not named"; show; }
}
cross_steps() {  # table
  local release want ran
  while read -r release; do
    stand_in
    must cp "$1" "$tree/packaging/architectures.tsv"
    ci --step "${release}_cross"
    [ "$status" -eq 0 ] || { fail "${release}_cross: status $status"; show; continue; }
    want=$(awk -F '\t' -v r="$release" '/^[^#]/ && $10 == r { print $1 }' "$1" | sort)
    ran=$(sed -n 's/^cross-test //p' "$FAKE_LOG" | tr ' ' '\n' | sort)
    expect_eq "${release}_cross: the architectures cross-tested" "$want" "$ran"
    if [ "$release" = bookworm ]; then
      ! grep -q '^debian-root enter' "$FAKE_LOG" || fail "bookworm_cross runs in a root, not on the Debian 12 machine"
    else
      grep -q "^debian-root enter ROOTS/$release tools/cross-test " "$FAKE_LOG" ||
        { fail "${release}_cross does not run in the $release root"; cat "$FAKE_LOG" >&2; }
    fi
  done < <(awk -F '\t' '/^[^#]/ && $10 != "native" { print $10 }' "$1" | sort -u)
}

# A failure in a root is not lost with the root: what the failed command
# left in the root's /tmp is kept in the checkout, and the run says where.
case_kept() {
  stand_in
  FAKE_FAIL=run-tests ci --step testing_root
  [ "$status" -ne 0 ] || fail "testing_root with a failed test passes"
  local kept
  kept=$(find "$tree/build-ci-kept" -path '*/tmp.case/out' 2>/dev/null)
  [ -n "$kept" ] || { fail "the failed case's scratch directory is not kept"; show; }
  grep -qF "build-ci-kept/testing." "$work/err" || { fail "the run does not say where it is kept"; show; }
  grep -qx "debian-root remove ROOTS/testing" "$FAKE_LOG" || fail "the root is not removed"
}

run_case "$the_case"
