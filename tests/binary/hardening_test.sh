#!/usr/bin/env bash
# The built program carries every protection the build asked for, by the
# project or by a distribution's flags: the compiler's, read off the
# commands that compiled the program's own code (the C library is linked
# with the stack protector's routines whatever our code was compiled
# with), and the linker's, read off the program with readelf (Debian's
# hardening-check misreads static binaries).
#   hardening_test.sh PROGRAM LINK RELR COMPILE_COMMANDS SOURCE_DIR PROTECTION...
#     LINK: how the build linked it (static-pie, static, pie or dynamic)
#     RELR: 1 when the build packs its relative relocations, else 0
#     COMPILE_COMMANDS: the build's compile_commands.json
#     PROTECTION: stack-protector stack-clash cf-protection fortify relro now noexecstack
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
program=$1
link=$2
relr=$3
commands=$4
source_dir=$5
shift 5
protections=" $* "
case $link/$relr in
  static-pie/[01] | static/0 | pie/0 | dynamic/0) ;;
  *) fail "unknown link or relocation packing: $link $relr"; finish ;;
esac
if ! have readelf; then skip "readelf is not installed"; finish; fi
asked() { [[ $protections == *" $1 "* ]]; }

# The compile commands of the program's own code: the entry, the counting
# pass and the scan.
compiles=()
for file in cmd/zindra/main.cpp pkg/quorvel/counter.cpp pkg/quorvel/rune_reader.cpp options/scan.cpp; do
  line=$(grep -F "\"command\": " "$commands" | grep -F -- "-c $source_dir/$file\"")
  [ -n "$line" ] || { fail "no compile command for $file in $commands"; continue; }
  compiles+=("$file:$line")
done
# The last of the flags that match PATTERN in each compile command must
# match WANTED: a later flag undoes an earlier one.
last_flag_is() {  # description pattern wanted
  local entry last
  for entry in "${compiles[@]}"; do
    last=$(grep -oE -- "$2" <<<"${entry#*:}" | tail -n 1)
    [[ $last =~ ^$3$ ]] || fail "$1: ${entry%%:*} was compiled with '${last:-nothing}'"
  done
}
asked stack-protector &&
  last_flag_is "stack protector" "-f(no-)?stack-protector(-[a-z]+)?" "-fstack-protector(-strong|-all)?"
asked stack-clash &&
  last_flag_is "stack-clash protection" "-f(no-)?stack-clash-protection" "-fstack-clash-protection"
asked cf-protection &&
  last_flag_is "control-flow protection" "-f(no-)?cf-protection(=[a-z]+)?" "-fcf-protection(=full)?"
if asked fortify; then
  last_flag_is "fortification" "-[DU]_FORTIFY_SOURCE(=[0-9])?" "-D_FORTIFY_SOURCE=[1-9]"
  last_flag_is "fortification needs the optimiser" "-O[0-9sgz]?" "-O[1-9sgz]?"
fi

header=$(readelf -h "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -d "$program")
symbols=$(readelf -sW "$program")
case $link in
  static)
    # The best static link where the C library cannot make a static PIE.
    grep -qE 'Type: +EXEC' <<<"$header" || fail "a static executable must have ELF type EXEC"
    grep -q "There is no dynamic section" <<<"$dynamic" || fail "a static executable must have no dynamic section"
    ;;
  static-pie | pie)
    grep -qE 'Type: +DYN' <<<"$header" || fail "not position independent (ELF type is not DYN)"
    ;;
esac
case $link in
  static-pie | static)
    grep -q INTERP <<<"$segments" && fail "a static program must have no program interpreter"
    grep -q NEEDED <<<"$dynamic" && fail "a static program must need no shared library"
    ;;
esac
if asked stack-protector; then
  grep -qE " __stack_chk_fail(_local)?(@|$)" <<<"$symbols" || fail "the stack protector's failure routine is not linked"
fi
asked relro && { grep -q GNU_RELRO <<<"$segments" || fail "no GNU_RELRO segment"; }
if asked now && ! grep -q "There is no dynamic section" <<<"$dynamic"; then
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "no BIND_NOW"
fi
if asked noexecstack; then
  stack=$(grep GNU_STACK <<<"$segments")
  [ -n "$stack" ] || fail "no GNU_STACK segment (the stack would be executable)"
  grep -qE 'GNU_STACK.* RWE ' <<<"$stack" && fail "the stack is executable"
fi
# Where the build packs the relocations, the program has them packed; a
# linker that ignores the flag leaves none.
if [ "$relr" = 1 ]; then
  grep -qE '\(RELR\)' <<<"$dynamic" || fail "the build asked for packed relocations and there are none"
fi
finish
