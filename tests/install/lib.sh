# Shared by the install tests: failure reporting and the skip status.
SKIP=77
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_eq() {  # what expected actual
  if [ "$2" != "$3" ]; then
    fail "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
  fi
}
finish() { [ "$failures" -eq 0 ] && echo "ok" || exit 1; }
have() { command -v "$1" >/dev/null 2>&1; }

# A scratch directory for the test, removed when it ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Installs the build tree $1 under the prefix $2; a failed install ends the test.
install_into() {
  cmake --install "$1" --prefix "$2" >/dev/null || { fail "cmake --install $1"; exit 1; }
}
