#!/usr/bin/env bash
# The built program carries the hardening that the build asks for, as
# readelf sees it (Debian's hardening-check misreads static binaries).
#   hardening_test.sh PROGRAM STATIC   STATIC is ON for a static PIE
set -uo pipefail
. "$(dirname "$0")/../install/lib.sh"
program=$1
static=$2
if ! have readelf; then skip "readelf is not installed"; finish; fi

header=$(readelf -h "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -d "$program")
symbols=$(readelf -sW "$program")

grep -qE 'Type: +DYN' <<<"$header" || fail "not position independent (ELF type is not DYN)"
grep -q GNU_RELRO <<<"$segments" || fail "no GNU_RELRO segment"
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "no BIND_NOW"
stack=$(grep GNU_STACK <<<"$segments")
[ -n "$stack" ] || fail "no GNU_STACK segment (the stack would be executable)"
grep -qE 'GNU_STACK.* RWE ' <<<"$stack" && fail "the stack is executable"
grep -qE " __stack_chk_fail(@|$)" <<<"$symbols" || fail "the stack protector's failure routine is not linked"
if [ "$static" = ON ]; then
  grep -q INTERP <<<"$segments" && fail "a static PIE must have no program interpreter"
  grep -q NEEDED <<<"$dynamic" && fail "a static PIE must need no shared library"
fi
finish
