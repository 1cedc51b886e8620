#!/usr/bin/env bash
# The installed completions offer every name the program accepts, in real
# shells: bash through its programmable completion, zsh typed into an
# interactive shell, fish through its own completer: a case a shell.
#   completion_test.sh CASE BUILD_DIR                   the build's, installed here
#   completion_test.sh CASE BASH_FILE ZSH_FILE FISH_FILE  the files installed there
#   CASE: one of the case_ functions
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
shift
if [ $# -eq 1 ]; then
  install_into "$1" "$work/root"
  # Wherever the build puts them (a packager may choose the directories).
  installed() { find "$work/root" -type f -name "$1" -path "*$2*" | head -n 1; }
  set -- "$(installed zindra completion)" "$(installed _zindra zsh)" "$(installed zindra.fish fish)"
fi
for file in "$@"; do [ -f "$file" ] || { fail "a completion was not installed: '$file'"; finish; }; done
bash_file=$1
zsh_dir=$(dirname "$2")
fish_file=$3
must mkdir -p "$work/cwd/bin" "$work/cwd/build.d"

# The program's long names: its option table's and the two requests.
all="--bytes
--chars
--create-manpage
--files0-from
--help
--lines
--list-options
--max-line-length
--no-bytes
--no-chars
--no-lines
--no-max-line-lenght
--no-words
--version
--words"
no="--no-bytes
--no-chars
--no-lines
--no-max-line-lenght
--no-words"
li="--lines
--list-options"

case_bash() {
  [ -r "$bash_completion" ] || { skip "bash-completion is not installed"; return; }
  at() { complete_bash "$work/cwd" "$bash_file" "$@"; }
  expect_eq "bash: --li" "$li" "$(at zindra --li)"
  expect_eq "bash: --" "$all" "$(at zindra --)"
  expect_eq "bash: --no-" "$no" "$(at zindra --no-)"
  expect_eq "bash: --no- after a switch" "$no" "$(at zindra --lines --no-)"
  expect_eq "bash: --files" "--files0-from" "$(at zindra --files)"
  expect_eq "bash: -L offers the letter" "-L" "$(at zindra -L)"
  expect_eq "bash: a file after --files0-from" "bin" "$(at zindra --files0-from bi)"
  expect_eq "bash: a file after --files0-from=" "build.d" "$(at zindra --files0-from = bu)"
}

case_zsh() {
  have zsh || { skip "zsh is not installed"; return; }
  local zsh_status=0
  zsh -f "$(dirname "$0")/complete.zsh" "$zsh_dir" "$work" "zindra" >/dev/null 2>&1 || zsh_status=$?
  [ "$zsh_status" -ne 77 ] || { skip "zsh: no pseudo-terminal to type into (is /dev/pts mounted?)"; return; }
  at() { zsh -f "$(dirname "$0")/complete.zsh" "$zsh_dir" "$work" "$1"; }
  expect_eq "zsh: --li" "$li" "$(at 'zindra --li')"
  expect_eq "zsh: --" "$all" "$(at 'zindra --' | grep -- '^--')"
  expect_eq "zsh: --no-" "$no" "$(at 'zindra --no-')"
  expect_eq "zsh: --no- after a switch" "$no" "$(at 'zindra --lines --no-')"
  expect_eq "zsh: a file after --files0-from=" "build.d" "$(at 'zindra --files0-from=bu')"
}

# fish offers every name that starts with the word, and, depending on its
# version, names that hold the word elsewhere or its letters spread out: the
# names that start with the word must be exactly the expected ones, and any
# other one of the names there are (the program's, or the directory's files).
case_fish() {
  have fish || { skip "fish is not installed"; return; }
  at() {
    (cd "$work/cwd" && fish --no-config -c \
      "source '$fish_file'; complete -C'$1'") | cut -f1 | sort
  }
  fish_expect() {  # typed-text expected known-names
    local typed=$1 word=${1##* } offered
    offered=$(at "$typed")
    expect_eq "fish: $typed" "$2" "$(awk -v w="$word" 'index($0, w) == 1' <<<"$offered")"
    expect_eq "fish: $typed offers only names the program has" "" \
      "$(awk -v w="$word" 'NF && index($0, w) != 1' <<<"$offered" | grep -vxF -f <(printf '%s\n' "$3"))"
  }
  fish_expect 'zindra --li' "$li" "$all"
  fish_expect 'zindra --' "$all" "$all"
  fish_expect 'zindra --no-' "$no" "$all"
  fish_expect 'zindra --files0-from bu' "build.d/" "$(cd "$work/cwd" && ls -d -- */)"
}

run_case "$the_case"
