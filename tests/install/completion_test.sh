#!/usr/bin/env bash
# The installed completions offer every name the program accepts, in real
# shells: bash through its programmable completion, zsh typed into an
# interactive shell, fish through its own completer.
#   completion_test.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
install_into "$1" "$work/root"
# Wherever the build puts them (a packager may choose the directories).
installed() { find "$work/root" -type f -name "$1" -path "*$2*" | head -n 1; }
bash_file=$(installed zindra completion)
zsh_dir=$(dirname "$(installed _zindra zsh)")
fish_file=$(installed zindra.fish fish)
[ -n "$bash_file" ] && [ -n "$zsh_dir" ] && [ -n "$fish_file" ] || fail "a completion was not installed"
mkdir -p "$work/cwd/bin" "$work/cwd/build.d"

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

if [ -r "$bash_completion" ]; then
  at() { complete_bash "$work/cwd" "$bash_file" "$@"; }
  expect_eq "bash: --li" "$li" "$(at zindra --li)"
  expect_eq "bash: --" "$all" "$(at zindra --)"
  expect_eq "bash: --no-" "$no" "$(at zindra --no-)"
  expect_eq "bash: --no- after a switch" "$no" "$(at zindra --lines --no-)"
  expect_eq "bash: --files" "--files0-from" "$(at zindra --files)"
  expect_eq "bash: -L offers the letter" "-L" "$(at zindra -L)"
  expect_eq "bash: a file after --files0-from" "bin" "$(at zindra --files0-from bi)"
  expect_eq "bash: a file after --files0-from=" "build.d" "$(at zindra --files0-from = bu)"
else
  skip "bash-completion is not installed"
fi

zsh_status=0
if have zsh; then
  zsh -f "$(dirname "$0")/complete.zsh" "$zsh_dir" "$work" "zindra" >/dev/null 2>&1 || zsh_status=$?
fi
if ! have zsh; then
  skip "zsh is not installed"
elif [ "$zsh_status" -eq 77 ]; then
  skip "zsh: no pseudo-terminal to type into (is /dev/pts mounted?)"
else
  at() { zsh -f "$(dirname "$0")/complete.zsh" "$zsh_dir" "$work" "$1"; }
  expect_eq "zsh: --li" "$li" "$(at 'zindra --li')"
  expect_eq "zsh: --" "$all" "$(at 'zindra --' | grep -- '^--')"
  expect_eq "zsh: --no-" "$no" "$(at 'zindra --no-')"
  expect_eq "zsh: --no- after a switch" "$no" "$(at 'zindra --lines --no-')"
  expect_eq "zsh: a file after --files0-from=" "build.d" "$(at 'zindra --files0-from=bu')"
fi

if have fish; then
  at() {
    (cd "$work/cwd" && fish --no-config -c \
      "source '$fish_file'; complete -C'$1'") | cut -f1 | sort
  }
  expect_eq "fish: --li" "$li" "$(at 'zindra --li')"
  expect_eq "fish: --" "$all" "$(at 'zindra --' | grep -- '^--')"
  expect_eq "fish: --no-" "$no" "$(at 'zindra --no-')"
  expect_eq "fish: a file after --files0-from" "build.d/" "$(at 'zindra --files0-from bu')"
else
  skip "fish is not installed"
fi
finish
