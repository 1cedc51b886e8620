# shellcheck shell=bash
# Shared by the tools: how a step gets root, how many jobs a build or a
# test run takes, and how to ask what the system allows.  Sourced, not run.

# The command that runs a step as root, in the array as_root: nothing for
# root, sudo for a user who has it.  Returns 1, with as_root empty, for a
# user without sudo; the caller says what root has to run.
find_root_command() {
  as_root=()
  [ "$(id -u)" -ne 0 ] || return 0
  command -v sudo >/dev/null 2>&1 || return 1
  # shellcheck disable=SC2034  # for the caller
  as_root=(sudo)
}

# The number of jobs of every build and test run (CONTRIBUTING.md, "Jobs");
# a value that is not a positive number is passed over, as cmake and ctest
# pass over an empty one.
build_jobs() { parallel_level "${CMAKE_BUILD_PARALLEL_LEVEL:-}"; }
test_jobs() { parallel_level "${CTEST_PARALLEL_LEVEL:-}"; }
parallel_level() {  # the tool's own value, maybe empty
  local debian
  debian=$(tr ',' ' ' <<<"${DEB_BUILD_OPTIONS:-}" | sed -nE 's/^(.*[[:space:]])?parallel=([0-9]+)([[:space:]].*)?$/\2/p')
  local n
  for n in "$1" "$debian"; do
    if [[ $n =~ ^[0-9]+$ ]] && [ "$n" -gt 0 ]; then
      echo "$n"
      return
    fi
  done
  nproc
}

# cmake --build of the tree BUILD_DIR with the rule's jobs; further
# arguments (--target ...) follow.
cmake_build() {  # build-dir cmake-build-args...
  cmake --build "$1" -j "$(build_jobs)" "${@:2}"
}

# The architectures CI cross-tests with the Debian release's toolchain (its
# codename: bookworm, trixie), one a line, as packaging/architectures.tsv
# assigns them; amd64, built natively everywhere, is never among them.
ci_architectures() {  # release
  awk -F '\t' -v release="$1" '/^[^#]/ && $10 == release { print $1 }' \
    "$(dirname "${BASH_SOURCE[0]}")/../packaging/architectures.tsv"
}
# The releases that packaging/architectures.tsv gives architectures to,
# one a line, in the table's order: CI has a cross step for each.
ci_releases() {
  awk -F '\t' '/^[^#]/ && $10 != "native" && !seen[$10]++ { print $10 }' \
    "$(dirname "${BASH_SOURCE[0]}")/../packaging/architectures.tsv"
}

# Asks whether the system allows something (a user namespace, another
# identity) in bounded time, holding none of the caller's output and leaving
# no process: refused, unshare --map-auto's helper waits for ever.
probe_seconds=10
probe() {  # command...
  local errors status=0 pid
  errors=$(mktemp) || return
  # timeout leads a process group of its own, which every process the
  # command starts joins.
  timeout -k 1 "$probe_seconds" "$@" </dev/null >/dev/null 2>"$errors" &
  pid=$!
  wait "$pid" || status=$?
  kill -KILL -- "-$pid" 2>/dev/null || true
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}

# Runs the script again as root of a user namespace that maps the caller's
# subordinate ids too, so that an ordinary user's test can act as root and
# as nobody; returns where that is not needed or cannot be.
reexec_as_namespace_root() {  # script args...
  [ "$(id -u)" -ne 0 ] && [ -z "${ZINDRA_IN_USER_NAMESPACE:-}" ] || return 0
  probe unshare --map-root-user --map-auto true 2>/dev/null || return 0
  ZINDRA_IN_USER_NAMESPACE=1 exec unshare --map-root-user --map-auto -- bash "$@"
}
