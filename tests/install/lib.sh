# Shared by the install tests: failure and skip reporting, a scratch
# directory, and an install that leaves the build tree as it was.
#
# A check whose tool is missing is skipped, not passed: the others still
# run, and the test ends with status 77 (Skipped in ctest) unless one of
# them failed.
SKIP=77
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
  [ ${#skipped[@]} -eq 0 ] || { echo "skipped: ${skipped[*]}"; exit "$SKIP"; }
  echo "ok"
  exit 0
}
have() { command -v "$1" >/dev/null 2>&1; }

# A scratch directory for the test; it goes, after the steps given to
# on_exit, when the test ends.
work=$(mktemp -d)
cleanups=()
on_exit() { cleanups+=("$1"); }
run_cleanups() {
  local step
  for step in "${cleanups[@]}"; do eval "$step"; done
  rm -rf "$work"
}
trap run_cleanups EXIT

# cmake --install and cpack write install_manifest*.txt into the build
# tree.  A user who installed from that tree uninstalls with its manifest,
# so the tests put back the manifests they found and remove the ones they
# made.
keep_manifests() {  # build dir
  [ -z "${manifest_build:-}" ] || return 0
  manifest_build=$1
  mkdir -p "$work/manifests"
  find "$manifest_build" -maxdepth 1 -name 'install_manifest*.txt' -exec cp -p {} "$work/manifests/" \;
  on_exit restore_manifests
}
restore_manifests() {
  find "$manifest_build" -maxdepth 1 -name 'install_manifest*.txt' -delete
  find "$work/manifests" -name 'install_manifest*.txt' -exec cp -p {} "$manifest_build/" \;
}

# Installs the build tree $1 under the prefix $2; a failed install ends the test.
install_into() {
  keep_manifests "$1"
  cmake --install "$1" --prefix "$2" --strip >/dev/null || { fail "cmake --install $1"; exit 1; }
}

# Makes the package of the build tree $2 with the CPack generator $1 in the
# directory $3, with any further cpack arguments; a failed cpack ends the test.
package_into() {
  local generator=$1 build=$2 out=$3
  shift 3
  keep_manifests "$build"
  (cd "$work" && cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$out" "$@" >/dev/null) || {
    fail "cpack -G $generator"; exit 1; }
}
