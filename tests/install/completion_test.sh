#!/usr/bin/env bash
# The installed completions offer the program's names in real shells.
#   completion_test.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/lib.sh"
prefix=$work/prefix
install_into "$1" "$prefix"

all="--bytes
--chars
--files0-from
--help
--lines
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

bash_completion=/usr/share/bash-completion/bash_completion
if [ -r "$bash_completion" ]; then
  complete_bash() {  # words... -> candidates, sorted
    (cd "$prefix" && bash --norc --noprofile -c '
      source "$1"; source "$2"; shift 2
      COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      COMPREPLY=()
      _zindra zindra "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$bash_completion" \
      "$prefix/share/bash-completion/completions/zindra" "$@")
  }
  expect_eq "bash: --no-" "$no" "$(complete_bash zindra --no-)"
  expect_eq "bash: --l" "--lines" "$(complete_bash zindra --l)"
  expect_eq "bash: --files" "--files0-from" "$(complete_bash zindra --files)"
  expect_eq "bash: --" "$all" "$(complete_bash zindra --)"
  expect_eq "bash: -L offers the letter" "-L" "$(complete_bash zindra -L)"
  expect_eq "bash: a file after --files0-from" "bin" "$(complete_bash zindra --files0-from bi)"
else
  skip "bash-completion is not installed"
fi

if have zsh; then
  body=$(zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit && compinit -u -d "$2/zcompdump"
    autoload +X _zindra && functions _zindra' _ "$prefix/share/zsh/site-functions" "$prefix" 2>&1)
  longs=$(printf '%s\n' "$body" | grep -oE "'--[a-z0-9-]+" | tr -d "'" | sort -u)
  expect_eq "zsh: loads and lists the names" "$all" "$longs"
else
  skip "zsh is not installed"
fi

if have fish; then
  complete_fish() {
    fish --no-config -c "source '$prefix/share/fish/vendor_completions.d/zindra.fish'; complete -C'$1'" |
      cut -f1 | sort
  }
  expect_eq "fish: --no-" "$no" "$(complete_fish 'zindra --no-')"
  expect_eq "fish: --" "$all" "$(complete_fish 'zindra --' | grep -- '^--')"
else
  skip "fish is not installed"
fi
finish
