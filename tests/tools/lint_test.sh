#!/usr/bin/env bash
# tools/lint against stand-ins of clang-format, cppcheck, shellcheck and
# clang-tidy, first on PATH, in a small git tree of its own: what each
# tool's finding or failure does to the run, and the scripts shellcheck is
# given.
#   lint_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
source_dir=$2
have git || { skip "git is not installed"; finish; }

# Each stand-in logs its name and arguments a line, and does as FAKE_FAULT
# says when it names it (TOOL:HOW): "finding" prints a diagnostic and
# fails, "status" fails with no diagnostic, "printed" prints one and exits
# 0, "noise" prints only clang-tidy's count of what --quiet left out.
fakes=$work/fakebin
must mkdir -p "$fakes"
cat >"$fakes/stand-in" <<'FAKE'
#!/bin/bash
tool=$(basename "$0")
echo "$tool $*" >>"$FAKE_LOG"
case ${FAKE_FAULT:-} in
  "$tool:finding") echo "base/a.cpp:1:1: error: a finding [misc-check,-warnings-as-errors]"; exit 1 ;;
  "$tool:status") echo "Error while processing base/a.cpp."; exit 1 ;;
  "$tool:printed") echo "base/a.cpp:1:1: warning: a finding [misc-check]" ;;
  "$tool:noise") echo "3 warnings generated." ;;
esac
exit 0
FAKE
for tool in clang-format cppcheck shellcheck clang-tidy; do must ln -s stand-in "$fakes/$tool"; done
must chmod 755 "$fakes/stand-in"
export PATH=$fakes:$PATH FAKE_LOG=$work/log

# The tree: the lint and its helpers, a little code, and files that are
# shell scripts by place, by name or by their #! line, and some that are not.
tree=$work/tree
make_tree() {
  mkdir -p "$tree"/{tools,.ci,bench,base,tests/x,misc,debian,build} &&
    cp "$source_dir/tools/lint" "$source_dir/tools/lib.sh" "$tree/tools/" &&
    printf 'int a();\n' >"$tree/base/a.h" &&
    printf 'int a() { return 0; }\n' >"$tree/base/a.cpp" &&
    printf 'int b() { return 0; }\n' >"$tree/base/a_test.cpp" &&
    printf '#!/usr/bin/env bash\ntrue\n' | tee "$tree/tools/helper" "$tree/.ci/run" "$tree/bench/run" >/dev/null &&
    printf 'true\n' >"$tree/tests/x/y_test.sh" &&
    printf '#!/bin/sh\ntrue\n' >"$tree/misc/hook" &&
    printf '#! /bin/bash -e\ntrue\n' >"$tree/misc/other" &&
    printf '#!/usr/bin/env zsh\ntrue\n' >"$tree/misc/complete.zsh" &&
    printf '#!/usr/bin/make -f\n' >"$tree/debian/rules" &&
    printf 'notes: bash\n' >"$tree/misc/notes.txt" &&
    printf '[]\n' >"$tree/build/compile_commands.json" &&
    git -C "$tree" init -q && git -C "$tree" add tools base tests misc debian .ci bench
}
must make_tree

# Runs the tree's lint with the arguments given; its status in $status, its
# output in $work/out, each stand-in's calls in $work/log.
lint() {
  : >"$work/log"
  status=0
  "$tree/tools/lint" "$@" >"$work/out" 2>&1 || status=$?
}

# Any tool's failure fails the run, and so does a diagnostic that clang-tidy
# prints with status 0; its count of what --quiet left out does not.
case_each_tool_decides() {
  local entry fault want line
  # FAKE_FAULT | the lint's status | a line its output holds
  for entry in \
    "|0|lint clean" \
    "clang-tidy:finding|1|base/a.cpp:1:1: error: a finding [misc-check,-warnings-as-errors]" \
    "clang-tidy:status|1|clang-tidy found problems" \
    "clang-tidy:printed|1|clang-tidy found problems" \
    "clang-tidy:noise|0|lint clean" \
    "clang-format:status|1|Error while processing base/a.cpp." \
    "cppcheck:status|1|Error while processing base/a.cpp." \
    "shellcheck:status|1|Error while processing base/a.cpp."; do
    IFS='|' read -r fault want line <<<"$entry"
    FAKE_FAULT=$fault lint
    expect_eq "${fault:-no fault}: the lint's status" "$want" "$status"
    grep -qxF -- "$line" "$work/out" || fail "${fault:-no fault}: no '$line' in: $(cat "$work/out")"
    [ "$want" != 0 ] || grep -q '^clang-tidy ' "$work/log" || fail "${fault:-no fault}: clang-tidy did not run"
  done
}

# Every shell script, and nothing else, goes to shellcheck, with or without
# clang-tidy's step.
case_shellcheck_sees_every_script() {
  local want args
  want=$(printf '%s\n' .ci/run bench/run misc/hook misc/other tests/x/y_test.sh tools/helper tools/lib.sh \
    tools/lint)
  for args in "" --no-tidy; do
    lint ${args:+"$args"}
    expect_eq "tools/lint $args: the status" 0 "$status"
    expect_eq "tools/lint $args: the files shellcheck checks" "$want" \
      "$(sed -n 's/^shellcheck //p' "$work/log" | tr ' ' '\n' | sort)"
  done
}

run_case "$the_case"
