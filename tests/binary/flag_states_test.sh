#!/usr/bin/env bash
# The reader of flags that the build and the hardening test share
# (cmake/flag_states.cmake) reads each protection as the compiler and the
# linker take it: the last flag that speaks of it decides, in the forms
# distributions write (Debian's, Fedora's -Wp, and -Wl lists).
#   flag_states_test.sh CMAKE FLAG_STATES
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
cmake=$1 flag_states=$2
names=(stack-protector stack-clash cf-protection fortify optimise relro now noexecstack)
# flags | what they decide (every other name is left open)
cases=(
  "|"
  "-O2 -g -DNDEBUG|optimise=2"
  "-O2 -O0|optimise=0"
  "-O -Os|optimise=s"
  "-O|optimise=1"
  "-fstack-protector-strong -fstack-clash-protection -fcf-protection|stack-protector=on stack-clash=on cf-protection=on"
  "-fstack-protector|stack-protector=on"
  "-fstack-protector-all -fno-stack-protector|stack-protector=off"
  "-fstack-protector-explicit|stack-protector=off"
  "-fno-stack-clash-protection|stack-clash=off"
  "-fcf-protection=full|cf-protection=on"
  "-fcf-protection -fcf-protection=branch|cf-protection=off"
  "-fcf-protection=none|cf-protection=off"
  "-D_FORTIFY_SOURCE=2|fortify=2"
  "-D_FORTIFY_SOURCE|fortify=1"
  "-D_FORTIFY_SOURCE=0|fortify=0"
  "-U_FORTIFY_SOURCE|fortify=0"
  "-D_FORTIFY_SOURCE=2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3|fortify=3"
  "-U _FORTIFY_SOURCE|fortify=0"
  "-D _FORTIFY_SOURCE=1|fortify=1"
  "-O2 -Wp,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS|optimise=2 fortify=3"
  "-Wl,-z,relro -Wl,-z,now|relro=on now=on"
  "-Wl,-z,relro,-z,now,-z,noexecstack|relro=on now=on noexecstack=on"
  "-Wl,-z,relro -Wl,-z,norelro -Wl,-z,lazy -Wl,-z,execstack|relro=off now=off noexecstack=off"
  "-z now -Wl,-zrelro|relro=on now=on"
  "-Wl,-z -Wl,now|now=on"
  "-Wl,--as-needed -Wl,-O1 -Wl,-z,pack-relative-relocs|"
  "-DFOO=-O0 -fstack-protector-strongest -D_FORTIFY_SOURCE_X=2|"
)
for entry in "${cases[@]}"; do
  flags=${entry%%|*}
  declare -A want=()
  for pair in ${entry#*|}; do want[${pair%%=*}]=${pair#*=}; done
  expected=$(for name in "${names[@]}"; do echo "$name=${want[$name]:-}"; done)
  actual=$("$cmake" "-DFLAGS=$flags" -P "$flag_states") || { fail "cmake -P $flag_states on '$flags'"; continue; }
  expect_eq "what '$flags' decide" "$expected" "$actual"
done
finish
