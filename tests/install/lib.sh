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
