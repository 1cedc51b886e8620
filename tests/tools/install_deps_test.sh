#!/usr/bin/env bash
# tools/install-deps against fakes of dpkg-query, apt-cache, apt-get and
# sudo, first on PATH, so that nothing is installed: the packages it asks
# for, the packages it counts as present, its usage.
#   install_deps_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
install_deps=$2/tools/install-deps

# The fake package database: "NAME|PROVIDES|DEPENDS" a line, each package
# installed.  apt knows a clang of version $work/apt/clang, once its lists
# are fetched (apt-get update); every apt-get and sudo is logged.
fakes=$work/fakebin
db=$work/db
log=$work/log
must mkdir -p "$fakes" "$work/apt"
must touch "$db" "$log"
cat >"$fakes/dpkg-query" <<'FAKE'
#!/bin/bash
format= names=()
for arg; do
  case $arg in -W) ;; -f=*) format=${arg#-f=} ;; *) names+=("$arg") ;; esac
done
if [ ${#names[@]} -eq 0 ]; then
  awk -F'|' '{ print "ii \t" $2 }' "$FAKE_DB"
  exit 0
fi
line=$(grep "^${names[0]}|" "$FAKE_DB") || { echo "dpkg-query: no packages found matching ${names[0]}" >&2; exit 1; }
case $format in
  '${Status}') printf 'install ok installed' ;;
  '${Depends}') printf '%s' "$(cut -d'|' -f3 <<<"$line")" ;;
  *) echo "fake dpkg-query: format $format" >&2; exit 1 ;;
esac
FAKE
cat >"$fakes/apt-cache" <<'FAKE'
#!/bin/bash
[ "$1 $2" = "depends clang" ] && [ -s "$FAKE_APT/lists" ] || { echo "E: No packages found" >&2; exit 100; }
printf 'clang\n  Depends: clang-%s\n' "$(cat "$FAKE_APT/lists")"
FAKE
cat >"$fakes/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $*" >>"$FAKE_LOG"
[ "$1" != update ] || cp "$FAKE_APT/clang" "$FAKE_APT/lists" 2>/dev/null || true
FAKE
# sudo stands apart, so that a case can leave it off PATH.
must mkdir "$work/sudobin"
# shellcheck disable=SC2016  # expanded by the fake
printf '%s\n' '#!/bin/bash' 'echo "sudo $1" >>"$FAKE_LOG"' 'exec "$@"' >"$work/sudobin/sudo"
must chmod 755 "$fakes"/* "$work/sudobin/sudo"
system_path=$PATH
export PATH=$fakes:$work/sudobin:$PATH FAKE_DB=$db FAKE_LOG=$log FAKE_APT=$work/apt

# Runs install-deps with the words given; its status, standard output and
# standard error in $status, $work/out and $work/err.
deps() {
  status=0
  "$install_deps" "$@" >"$work/out" 2>"$work/err" || status=$?
}
# The packages of a set, as --help lists them.
listed() {  # set
  "$install_deps" --help |
    awk -v s="$1" '$1 == s { on = 1; next } on { for (i = 1; i <= NF; i++) print $i; exit }'
}
# The packages that install-deps says are missing, and that apt-get installs.
said_missing() { sed -n 's/^install-deps: these Debian packages are missing: //p' "$work/err" | tr ' ' '\n' | sort; }
installed_by_apt() { sed -n 's/^apt-get install -y --no-install-recommends //p' "$log" | tr ' ' '\n' | sort; }
sets="test analysis release cross roots bench"

# Each set adds its packages to the build set's, which is always taken:
# --check names them all when none is installed, and apt-get installs
# them all; once they are installed, nothing is done.
case_sets() {
  local set want
  echo 16 >"$work/apt/lists"
  for set in build $sets; do
    want=$({ listed build; listed "$set"; [ "$set" != analysis ] || echo libclang-rt-16-dev; } | sort -u)
    [ -n "$(listed "$set")" ] || fail "--help lists no packages for $set"
    : >"$db"
    local words=("$set")
    [ "$set" != build ] || words=()
    deps --check "${words[@]}"
    expect_eq "--check $set with nothing installed: the status" 3 "$status"
    expect_eq "--check $set with nothing installed: the packages said missing" "$want" "$(said_missing)"
    : >"$log"
    deps "${words[@]}"
    expect_eq "install-deps $set: the status" 0 "$status"
    expect_eq "install-deps $set: the packages apt-get installs" "$want" "$(installed_by_apt)"
    # shellcheck disable=SC2001  # the end of every line, not of the text
    sed 's/$/||/' <<<"$want" >"$db"
    echo "clang||clang-16 (= 1:16.0.6), libc6" >>"$db"
    : >"$log"
    deps "${words[@]}"
    expect_eq "install-deps $set with all installed: the status" 0 "$status"
    expect_eq "install-deps $set with all installed: what it ran" "" "$(cat "$log" "$work/out" "$work/err")"
  done
}

# --help prints the usage and every set, with status 0, and installs nothing.
case_help() {
  local option set
  for option in --help -h; do
    deps "$option"
    expect_eq "$option: the status" 0 "$status"
    expect_eq "$option: the first line" "usage: tools/install-deps [--check] [SET...] [-- PACKAGE...]" \
      "$(head -n 1 "$work/out")"
    for set in build $sets; do
      [ -n "$(listed "$set")" ] || fail "$option lists no packages for the set $set"
    done
  done
  expect_eq "--help: what it ran" "" "$(cat "$log")"
}

# A word that is neither a set nor an option is a usage error, status 2,
# that names it, and nothing is installed.
case_unknown() {
  local word
  for word in nosuch --nosuch Test; do
    deps test "$word"
    expect_eq "install-deps test $word: the status" 2 "$status"
    grep -qF -- "'$word'" "$work/err" || { fail "install-deps test $word does not name it"; cat "$work/err" >&2; }
  done
  expect_eq "a usage error: what it ran" "" "$(cat "$log")"
}

# --check installs nothing, even as root or with sudo: it names what is
# missing and ends with status 3, or ends with 0 when nothing is.
case_check() {
  listed build | sed 's/$/||/' >"$db"
  deps --check -- extra-one
  expect_eq "--check, one package missing: the status" 3 "$status"
  expect_eq "--check, one package missing: the package said missing" extra-one "$(said_missing)"
  echo "extra-one||" >>"$db"
  deps --check -- extra-one
  expect_eq "--check, nothing missing: the status" 0 "$status"
  expect_eq "--check: what it ran" "" "$(cat "$log")"
}

# The clang runtime of the analysis set is the one of the release's clang:
# the installed clang's, else the one apt would install, known only once
# apt's lists are fetched.
case_clang_runtime() {
  listed build | sed 's/$/||/' >"$db"
  listed analysis | grep -vx clang | sed 's/$/||/' >>"$db"
  echo 14 >"$work/apt/lists"
  echo "clang||clang-19 (>= 19), libc6" >>"$db"
  deps --check analysis
  expect_eq "installed clang 19: the runtime said missing" libclang-rt-19-dev "$(said_missing)"
  sed -i '/^clang|/d' "$db"
  deps --check analysis
  expect_eq "clang 14 in apt's lists: the packages said missing" "clang
libclang-rt-14-dev" "$(said_missing)"
  rm "$work/apt/lists"
  echo 17 >"$work/apt/clang"
  deps --check analysis
  expect_eq "apt's lists not fetched: --check's status" 3 "$status"
  grep -qF "libclang-rt-N-dev" "$work/err" || { fail "apt's lists not fetched: the runtime is not named"; cat "$work/err" >&2; }
  deps analysis
  expect_eq "apt's lists not fetched: the status" 0 "$status"
  expect_eq "apt's lists not fetched: apt-get updates, then installs clang 17's runtime" "clang
libclang-rt-17-dev" "$(installed_by_apt)"
}

# A package that an installed package provides counts as present (a later
# release's package may take over a name), with or without a version.
case_provides() {
  listed build | sed 's/$/||/' >"$db"
  echo "qemu-user-binfmt|qemu-user-static, other (= 1.0)|" >>"$db"
  deps -- qemu-user-static other
  expect_eq "provided packages: the status" 0 "$status"
  expect_eq "provided packages: what it ran" "" "$(cat "$log" "$work/out" "$work/err")"
  deps --check -- qemu-user-binfmt qemu-user
  expect_eq "a package of a provided name's prefix: the package said missing" qemu-user "$(said_missing)"
}

# Root runs apt-get itself, since a fresh Debian has no sudo; a user runs
# it through sudo where there is one, and where there is none nothing is
# run: the status is 3, and the command that root runs is named.
case_root_command() {
  # Every command of the system's PATH but sudo, and an id that gives the
  # row's uid; the row's sudo is the fake, which logs.
  must mkdir "$work/nosudo" "$work/idbin"
  local dir path
  for dir in $(tr ':' ' ' <<<"$system_path"); do
    for path in "$dir"/*; do
      if [ -x "$path" ] && [ "${path##*/}" != sudo ] && [ ! -e "$work/nosudo/${path##*/}" ]; then
        ln -s "$path" "$work/nosudo/${path##*/}"
      fi
    done
  done
  # shellcheck disable=SC2016  # expanded by the fake
  printf '%s\n' '#!/bin/bash' '[ "$1" != -u ] || { echo "$FAKE_UID"; exit; }' 'exec "$FAKE_ID" "$@"' >"$work/idbin/id"
  must chmod 755 "$work/idbin/id"
  local real_id install uid sudo want_status want_log row
  real_id=$(command -v id)
  install="apt-get install -y --no-install-recommends $(listed build | tr '\n' ' ')extra-one"
  while IFS='|' read -r uid sudo want_status want_log; do
    row="uid $uid, $sudo"
    PATH=$fakes:$work/idbin:$work/nosudo
    [ "$sudo" = "no sudo" ] || PATH=$PATH:$work/sudobin
    : >"$db"
    : >"$log"
    FAKE_UID=$uid FAKE_ID=$real_id deps -- extra-one
    PATH=$fakes:$work/sudobin:$system_path
    expect_eq "$row: the status" "$want_status" "$status"
    expect_eq "$row: what it ran" "$(printf '%b' "${want_log//@install@/$install}")" "$(cat "$log")"
    if [ "$want_status" = 3 ]; then
      grep -qxF "  apt-get update && $install" "$work/err" || { fail "$row: root's command is not named"; cat "$work/err" >&2; }
    fi
  done <<'EOF'
0|no sudo|0|apt-get update\n@install@
0|sudo|0|apt-get update\n@install@
1000|sudo|0|sudo apt-get\napt-get update\nsudo apt-get\n@install@
1000|no sudo|3|
EOF
}

# The sets bring what their tools run on the machine, which a fresh
# Debian may lack: a root of mmdebstrap's apt variant has no mount, and
# after Debian 13 util-linux has no pivot_root.
case_tools_packages() {
  local set package
  echo 16 >"$work/apt/lists"
  while IFS='|' read -r set package; do
    : >"$db"
    : >"$log"
    deps "$set"
    installed_by_apt | grep -qxF "$package" || fail "install-deps $set on a bare machine does not install $package"
  done <<'EOF'
roots|mmdebstrap
roots|mount
roots|util-linux-extra
roots|git
test|mount
test|util-linux-extra
cross|mount
analysis|shellcheck
test|valgrind
EOF
}

run_case "$the_case"
