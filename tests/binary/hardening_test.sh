#!/usr/bin/env bash
# The built program carries the hardening that the build asks for, as
# readelf sees it (Debian's hardening-check misreads static binaries).
#   hardening_test.sh PROGRAM LINK RELR
#     LINK: how the build linked it (static-pie, static or pie)
#     RELR: 1 when the build packs its relative relocations, else 0
set -uo pipefail
. "$(dirname "$0")/../install/lib.sh"
program=$1
link=$2
relr=$3
case $link/$relr in
  static-pie/[01] | static/0 | pie/0) ;;
  *) fail "unknown link or relocation packing: $link $relr"; finish ;;
esac
if ! have readelf; then skip "readelf is not installed"; finish; fi

header=$(readelf -h "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -d "$program")
symbols=$(readelf -sW "$program")

if [ "$link" = static ]; then
  # The best static link where the C library cannot make a static PIE.
  grep -qE 'Type: +EXEC' <<<"$header" || fail "a static executable must have ELF type EXEC"
  grep -q "There is no dynamic section" <<<"$dynamic" || fail "a static executable must have no dynamic section"
else
  grep -qE 'Type: +DYN' <<<"$header" || fail "not position independent (ELF type is not DYN)"
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "no BIND_NOW"
fi
grep -q GNU_RELRO <<<"$segments" || fail "no GNU_RELRO segment"
stack=$(grep GNU_STACK <<<"$segments")
[ -n "$stack" ] || fail "no GNU_STACK segment (the stack would be executable)"
grep -qE 'GNU_STACK.* RWE ' <<<"$stack" && fail "the stack is executable"
grep -qE " __stack_chk_fail(_local)?(@|$)" <<<"$symbols" || fail "the stack protector's failure routine is not linked"
case $link in
  static-pie | static)
    grep -q INTERP <<<"$segments" && fail "a static program must have no program interpreter"
    grep -q NEEDED <<<"$dynamic" && fail "a static program must need no shared library"
    ;;
esac
# Where the build packs the relocations, the program has them packed; a
# linker that ignores the flag leaves none.
if [ "$relr" = 1 ]; then
  grep -qE '\(RELR\)' <<<"$dynamic" || fail "the build asked for packed relocations and there are none"
fi
finish
