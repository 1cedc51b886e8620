# shellcheck shell=bash
# Shared by the shell tests: failure and skip reporting, a scratch
# directory, staged installs and packages of a build tree.
#
# A check whose tool is missing is skipped, not passed: the others still
# run, and the test ends with status 77 (Skipped in ctest) unless one of
# them failed.
SKIP=77
# The tools' texts are compared as they read in the C locale, which every
# system has; a locale the caller names but has not installed would add
# warnings to them.  gettext takes the language of its messages from
# LANGUAGE before LC_ALL, so that goes too.
export LC_ALL=C.UTF-8
unset LANGUAGE
# The tools' own helpers: the tests build with the jobs the tools take.
# shellcheck source=tools/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../tools/lib.sh"
failures=0
skipped=()
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip() { echo "skip: $*"; skipped+=("$*"); }
expect_eq() {  # what expected actual
  if [ "$2" != "$3" ]; then
    fail "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
  fi
}
finish() {
  [ "$failures" -eq 0 ] || exit 1
  # Each skip has said its reason once already, as it happened.
  [ ${#skipped[@]} -eq 0 ] || exit "$SKIP"
  echo "ok"
  exit 0
}
have() { command -v "$1" >/dev/null 2>&1; }
# A setup step that what follows depends on: when it fails, the case ends
# there, failed, naming the step, rather than running on into failures far
# from their cause.  (In a subshell, such as $(...), it ends that subshell
# only: check the status there.)
must() {
  "$@" && return 0
  local status=$?
  fail "setup step failed (status $status): $*"
  exit 1
}

# A script of several cases defines each as a function case_NAME, which
# tests/CMakeLists.txt registers as a test of its own, PREFIX.NAME, and ends
# with run_case NAME: that case alone runs, and its verdict is the test's.
run_case() {  # name
  if ! declare -F "case_$1" >/dev/null; then
    echo "no case '$1'; the cases: $(compgen -A function case_ | sed 's/^case_//' | tr '\n' ' ')" >&2
    exit 2
  fi
  "case_$1"
  finish
}

# The facts a test checks the build's output against, which the build hands
# it in the environment (zindra_facts in tests/CMakeLists.txt).  A test run
# by hand without them cannot check anything.
need_facts() {
  local fact
  for fact in ZINDRA_VERSION ZINDRA_SUMMARY ZINDRA_DESCRIPTION_FILE; do
    [ -n "${!fact:-}" ] || { echo "$fact is not set: run the test with ctest" >&2; exit 2; }
  done
}

# The scratch builds of a copy of the sources run on the machine's own
# clock.  Under libfaketime (a packager's run of the tests at a future
# date) CMake dates the files it touches by the faked clock and the kernel
# dates the rest by the real one, and the build tool then finds CMake's
# files out of date for ever.  What these tests check does not depend on
# the clock.
real_clock() {
  local kept=() lib
  for lib in $(tr ':' ' ' <<<"${LD_PRELOAD:-}"); do
    [[ $lib == *libfaketime* ]] || kept+=("$lib")
  done
  if [ ${#kept[@]} -gt 0 ]; then export LD_PRELOAD="${kept[*]}"; else unset LD_PRELOAD; fi
  local var
  for var in $(compgen -v FAKETIME); do unset "$var"; done
}

# A scratch directory for the test; it goes, after the steps given to
# on_exit, when the test ends, unless the test failed: then it stays for a
# look at what the test left, and the test says where it is.
work=$(mktemp -d)
# The tools keep their own state under HOME (rpm's database, rpmlint's and
# lintian's spelling dictionaries, fish's data): the scratch directory
# stands in for it, so that nothing is left outside it.
export HOME=$work/home
mkdir -p "$HOME"
cleanups=()
on_exit() { cleanups+=("$1"); }
run_cleanups() {
  local status=$? step
  for step in "${cleanups[@]}"; do eval "$step"; done
  if [ "$status" -eq 0 ] || [ "$status" -eq "$SKIP" ]; then
    rm -rf "$work"
  else
    echo "kept the failed test's scratch directory: $work" >&2
  fi
}
trap run_cleanups EXIT

# A test that builds its scratch copy of the sources again (another
# generator's turn, a route to the packages, a new commit) compiles the
# same sources with the same flags in the same directory.  A scratch build
# configured with the settings in scratch_cache compiles through ccache,
# into a cache in the build tree under test (ZINDRA_SCRATCH_CACHE): a
# compile is taken from it only where its input, flags, compiler and
# directory are the same, so that it gives the object a compile would, its
# debug information's paths too.  Only for the test's own user, who may
# write there; without ccache, every scratch build compiles in full.
scratch_cache=()
# shellcheck disable=SC2034  # for the scripts that source this
if [ -n "${ZINDRA_SCRATCH_CACHE:-}" ] && have ccache; then
  export CCACHE_DIR=$ZINDRA_SCRATCH_CACHE
  scratch_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Installs the build tree $1, staged under the directory $2 (DESTDIR), with
# the prefix /usr: the install lands in $2/usr, install directories that a
# packager made absolute (/usr/share/man) land there too, and nothing
# reaches the system the test runs on.  A failed install ends the test.
install_into() {
  DESTDIR=$2 cmake --install "$1" --prefix /usr --strip >/dev/null || { fail "cmake --install $1"; exit 1; }
}

# Makes the package of the build tree $2 with the CPack generator $1 in the
# directory $3, with any further cpack arguments; a failed cpack ends the test.
# cpack first builds the tree (its preinstall target), and a tree takes one
# build at a time: cases that package one tree take turns, on a lock of its
# directory.
package_into() {
  local generator=$1 build=$2 out=$3
  shift 3
  (cd "$work" && flock "$build" cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$out" "$@" >/dev/null) || {
    fail "cpack -G $generator"; exit 1; }
}

# Copies the sources of the tree $1 to the directory $2: the files git
# tracks and the new ones it does not ignore, where $1 is the top of a git
# work tree; else every file but those of the build tree $3.  A failed copy
# ends the test.
copy_sources() {  # source dest build
  local top=""
  mkdir -p "$2"
  if have git; then top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) || top=""; fi
  if [ -n "$top" ] && [ "$(realpath "$top")" = "$(realpath "$1")" ]; then
    (cd "$1" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
      tar -C "$2" -xf -
  else
    tar -C "$1" --exclude="./$(realpath --relative-to="$1" "$3")" --exclude=./.git -cf - . | tar -C "$2" -xf -
  fi
  [ "${PIPESTATUS[0]}${PIPESTATUS[1]}" = 00 ] || { fail "copy of the sources of $1"; exit 1; }
}

# Puts the Debian fixture (tests/release/debian: a packager's debian/
# directory) into the unpacked release tree TREE of the release VERSION:
# its changelog gets that version, as a packager's does for each release,
# and the copyright is upstream's.
debian_fixture() {  # tree version
  local top
  top=$(dirname "${BASH_SOURCE[0]}")/..
  cp -r "$top/tests/release/debian" "$1/debian" &&
    cp "$top/packaging/debian/copyright" "$1/debian/copyright" &&
    sed -i "s/@VERSION@/$2/" "$1/debian/changelog"
}

# The architecture an ELF file is built for, in Debian's (deb) or RPM's
# (rpm) naming, read off its header and looked up in the table of
# architectures, so that a package's architecture is checked against the
# program it holds, not against the machine.  Machine, class and byte
# order leave armel and armhf alike; the Flags line's float ABI tells them
# apart.
architectures=$(dirname "${BASH_SOURCE[0]}")/../packaging/architectures.tsv
elf_arch() {  # file deb|rpm
  local header machine class data flags
  header=$(readelf -h "$1") || return 1
  machine=$(sed -n 's/^ *Machine: *//p' <<<"$header")
  class=$(sed -n 's/^ *Class: *//p' <<<"$header")
  data=$(sed -n 's/^ *Data: *2.s complement, //p' <<<"$header")
  flags=$(sed -n 's/^ *Flags: *//p' <<<"$header")
  local column=1
  [ "$2" = deb ] || column=2
  awk -F '\t' -v m="$machine" -v c="$class" -v d="$data" -v f="$flags" -v col="$column" \
    '/^[^#]/ && $6 == m && $7 == c && $8 == d && ($9 == "-" || index(f, $9)) { print $col; found = 1; exit }
     END { if (!found) { print "unknown: " m "/" c "/" d "/" f; exit 1 } }' "$architectures"
}

# The candidates that bash's programmable completion offers for the words
# (the last one being completed, split as bash splits them: "--a=b" is
# "--a" "=" "b"), sorted.  The completion file is loaded after
# bash-completion's helpers, or, when FILE is empty, found the way bash does
# on demand.  Runs in the directory DIR.
bash_completion=/usr/share/bash-completion/bash_completion
complete_bash() {  # dir file words...
  local dir=$1 file=$2
  shift 2
  (cd "$dir" && bash --norc --noprofile -c '
    source "$1"
    if [ -n "$2" ]; then source "$2"; else _completion_loader "$3"; fi
    shift 2
    COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    complete_function=$(complete -p "$1" | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
    "$complete_function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$bash_completion" "$file" "$@")
}
