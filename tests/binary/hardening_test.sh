#!/usr/bin/env bash
# The built program has the protections its configuration must give it,
# whatever the build says it asked for (PACKAGING.md, "Hardening"): the
# compiler's are read off the commands that compiled the program's own code
# (the C library brings the stack protector's routines whatever our code
# was compiled with), the linker's off the program with readelf.
#   hardening_test.sh CMAKE PROGRAM COMPILE_COMMANDS SOURCE_DIR STATIC HARDEN OWN_SECTIONS
#                     LINK RELR COMPILE_FLAGS LINK_FLAGS OBJECT...
#     CMAKE: the cmake that reads flags (with cmake/flag_states.cmake)
#     STATIC, HARDEN: 1 where the configuration links statically, hardens
#     OWN_SECTIONS: 1 where the project's own flags drop unused sections
#     LINK: what the link check chose (static-pie, static, pie or dynamic)
#     RELR: 1 when the build packs its relative relocations, else 0
#     COMPILE_FLAGS, LINK_FLAGS: the flags that come before the project's
#     OBJECT: the program's main object and its libraries' archives
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
if [ $# -lt 12 ]; then fail "usage: hardening_test.sh CMAKE PROGRAM ... OBJECT..."; finish; fi
cmake=$1 program=$2 commands=$3 source_dir=$4 static=$5 harden=$6 own_sections=$7
link=$8 relr=$9 given_compile=${10} given_link=${11}
shift 11
objects=("$@")
flag_states=$source_dir/cmake/flag_states.cmake
case $static$harden$own_sections/$link/$relr in
  [01][01][01]/static-pie/[01] | [01][01][01]/static/0 | [01][01][01]/pie/0 | [01][01][01]/dynamic/0) ;;
  *) fail "unknown configuration: $static $harden $own_sections $link $relr"; finish ;;
esac
if ! have readelf; then skip "readelf is not installed"; finish; fi

# Reads what FLAGS decide (cmake/flag_states.cmake) into the array NAME.
read_states() {  # name flags
  local -n states=$1
  local out line
  out=$("$cmake" "-DFLAGS=$2" -P "$flag_states") || { fail "cmake could not read the flags: $2"; exit 1; }
  # shellcheck disable=SC2034  # states is the caller's array
  while IFS= read -r line; do states[${line%%=*}]=${line#*=}; done <<<"$out"
}
declare -A given linked
read_states given "$given_compile"
read_states linked "$given_compile $given_link"

if ! { header=$(readelf -h "$program") && segments=$(readelf -lW "$program") &&
       dynamic=$(readelf -d "$program") && symbols=$(readelf -sW "$program"); }; then
  fail "readelf cannot read $program"
  finish
fi
x86=0
grep -qE 'Machine: +(Advanced Micro Devices X86-64|Intel 80386)' <<<"$header" && x86=1

# What each protection must be: as the given flags decide it, else on where
# the project hardens (control-flow protection on x86 only), else left open.
want() {  # protection default
  if [ -n "${given[$1]}" ]; then echo "${given[$1]}"
  elif [ "$harden" = 1 ]; then echo "$2"
  fi
}
want_link() {  # protection
  if [ -n "${linked[$1]}" ]; then echo "${linked[$1]}"
  elif [ "$harden" = 1 ]; then echo on
  fi
}
# Fortification where the build optimises: level 3 where the compiler
# offers the dynamic object sizes it needs, else 2.
fortify_default=""
if [[ $harden = 1 && ! ${given[optimise]} =~ ^0?$ ]]; then
  compiler=$(grep -m 1 -F "\"command\": " "$commands" | sed 's/^ *"command": "\([^ ]*\) .*/\1/')
  fortify_default=2
  "$compiler" -E -x c++ - 2>/dev/null <<<'#if defined(__has_builtin)
#if __has_builtin(__builtin_dynamic_object_size)
offered
#endif
#endif' | grep -qx offered && fortify_default=3
fi
cf_default=""
[ "$x86" = 1 ] && cf_default=on
declare -A wanted=([stack-protector]=$(want stack-protector on) [stack-clash]=$(want stack-clash on)
                   [cf-protection]=$(want cf-protection "$cf_default")
                   [fortify]=$(want fortify "$fortify_default") [optimise]=${given[optimise]})

# The compile commands of the program's own code: the entry, the counting
# pass, the scan, and the manual page's generator.
for file in cmd/zindra/main.cpp pkg/quorvel/counter.cpp pkg/quorvel/rune_reader.cpp options/scan.cpp \
            cmd/zindra/installed_manpage.cpp; do
  line=$(grep -F "\"command\": " "$commands" | grep -F -- "-c $source_dir/$file\"")
  [ -n "$line" ] || { fail "no compile command for $file in $commands"; continue; }
  declare -A effective=()
  read_states effective "$line"
  for name in "${!wanted[@]}"; do
    [[ ${effective[$name]} =~ ^${wanted[$name]}$ ]] ||
      fail "$name: $file was compiled with '${effective[$name]:-nothing}', not '${wanted[$name]:-nothing}'"
  done
  if [ "$harden" = 1 ]; then
    for flag in -Wformat -Werror=format-security; do
      [[ $line =~ \ ${flag}[\ \"] ]] || fail "$file was compiled without $flag"
    done
  fi
  stack_protector=${effective[stack-protector]}
done

# The link: the static configuration's program is static whichever link the
# check chose; a static PIE or a PIE has ELF type DYN.
if [ "$static" = 1 ]; then
  [[ $link = static-pie || $link = static ]] || fail "the static configuration links as $link"
  grep -q INTERP <<<"$segments" && fail "a static program must have no program interpreter"
  grep -q NEEDED <<<"$dynamic" && fail "a static program must need no shared library"
elif [ "$harden" = 1 ]; then
  [ "$link" = pie ] || fail "the hardened dynamic configuration links as $link"
fi
case $link in
  static)
    grep -qE 'Type: +EXEC' <<<"$header" || fail "a static executable must have ELF type EXEC"
    grep -q "There is no dynamic section" <<<"$dynamic" || fail "a static executable must have no dynamic section"
    ;;
  static-pie | pie)
    grep -qE 'Type: +DYN' <<<"$header" || fail "not position independent (ELF type is not DYN)"
    ;;
esac
if [ "${stack_protector:-}" = on ]; then
  grep -qE " __stack_chk_fail(_local)?(@|$)" <<<"$symbols" || fail "the stack protector's failure routine is not linked"
fi
# The linker's protections, read off the program: present where they are
# wanted, absent where the given flags turn them off.
has_link() {  # protection
  case $1 in
    relro) grep -q GNU_RELRO <<<"$segments" ;;
    now) grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" ;;
    noexecstack) grep GNU_STACK <<<"$segments" | grep -qvE ' RWE ' ;;
  esac
}
for protection in relro now noexecstack; do
  # A program without a dynamic section binds nothing at run time.
  [ "$protection" = now ] && grep -q "There is no dynamic section" <<<"$dynamic" && continue
  case $(want_link "$protection") in
    on) has_link "$protection" || fail "the program lacks the linker's $protection" ;;
    off) has_link "$protection" && fail "the program has the linker's $protection, which the given flags turn off" ;;
  esac
done
# Where the build packs the relocations, the program has them packed; a
# linker that ignores the flag leaves none.
if [ "$relr" = 1 ]; then
  grep -qE '\(RELR\)' <<<"$dynamic" || fail "the build asked for packed relocations and there are none"
fi

# Section garbage collection: of the functions that the program's objects
# define (the objects the link took), the program holds only those it uses,
# at most 97.5% of their bytes; without -ffunction-sections or without
# --gc-sections it holds all of them.  Ours are our namespaces' and main.
# Prints "FILE SIZE NAME" for each of our functions that the ELF files (or
# archive members) define; FILE is "-" for a lone file.
functions() {  # file...
  # ppc64el's symbols carry their local entry point ("[<localentry>: 8]")
  # before the section index: taken out, the columns line up.
  readelf -sW "$@" | awk '
    /^File: / { file = $2 }
    { sub(/\[<localentry>: [0-9]+\] */, "") }
    $4 == "FUNC" && $7 != "UND" && $8 ~ /^(_ZNK?(7quorvel|7options|4base|6zindra)|main($|\.))/ {
      print file == "" ? "-" : file, $3, $8 }'
}
if [ "$own_sections" = 1 ]; then
  functions "$program" >"$work/program" || fail "readelf -s $program"
  functions "${objects[@]}" >"$work/objects" || fail "readelf -s ${objects[*]}"
  share=$(awk '
    FNR == NR { linked[$3] = 1; next }
    { size[$3] = $2; names[$1] = names[$1] " " $3; if ($3 in linked) used[$1] = 1 }
    END { for (f in used) { k = split(names[f], list, " "); for (i = 1; i <= k; i++) {
            if (seen[list[i]]++) continue
            all += size[list[i]]; if (list[i] in linked) kept += size[list[i]] } }
          if (all > 0) printf "%d %d\n", kept, all }' "$work/program" "$work/objects")
  if [ -z "$share" ]; then
    fail "no function of ours found in the program's objects: ${objects[*]}"
  else
    read -r kept all <<<"$share"
    echo "the program holds $kept of the $all bytes of its objects' functions"
    [ $((kept * 1000)) -le $((all * 975)) ] ||
      fail "the program holds $kept of the $all bytes of its objects' functions: unused sections were not dropped"
  fi
fi
finish
