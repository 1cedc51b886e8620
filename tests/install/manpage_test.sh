#!/usr/bin/env bash
# The generated manual page is what the program prints and renders cleanly
# with groff, mandoc and man.
#   manpage_test.sh GENERATED_PAGE PROGRAM
set -uo pipefail
. "$(dirname "$0")/lib.sh"
page=$1
program=$2

expect_eq "generated page matches --create-manpage" "$("$program" --create-manpage)" "$(cat "$page")"

if have groff; then
  expect_eq "groff -man -ww -z says nothing" "" "$(groff -man -ww -z "$page" 2>&1)"
else
  skip "groff is not installed"
fi

if have mandoc; then
  lint=$(mandoc -Tlint -Wwarning "$page" 2>&1)
  expect_eq "mandoc -Tlint -Wwarning reports no warning or error" "" "$(printf '%s' "$lint" | grep -E 'WARNING|ERROR')"
  # The notes mandoc still has are about the page's fixed text, and only those.
  style=$(mandoc -Tlint "$page" 2>&1 | sed -E 's/^mandoc: [^:]*:[0-9]+:[0-9]+: //; s/^([A-Z]+: [^:]*).*/\1/' | sort | uniq -c | awk '{$1=$1; print}')
  expect_eq "mandoc style notes" "2 STYLE: input text line longer than 80 bytes
1 STYLE: lower case character in document title
1 STYLE: whitespace at end of input line" "$style"
else
  skip "mandoc is not installed"
fi

if have man && have col; then
  text=$(MANWIDTH=100 man -P cat -l "$page" 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS; do
    printf '%s\n' "$text" | grep -qx "$section" || fail "man -l shows no $section section"
  done
  shown=$(printf '%s\n' "$text" | sed -n '/^OPTIONS$/,$p' | grep -cE '^ +-')
  expect_eq "man -l shows the thirteen options" 13 "$shown"
else
  skip "man or col is not installed"
fi
finish
