#!/usr/bin/env bash
# The packages' long description (packaging/description.txt) is text that
# packagers copy line by line into their own packaging: every line ends in
# a line feed, the last one is not empty, and none is longer than the 80
# characters both package formats allow.  (The build and CPack give the
# same packages whatever ends the file, so only the file shows a missing
# or doubled final line feed.)
#   description_test.sh FILE
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
file=$1
[ -s "$file" ] || { fail "$file is empty or missing"; finish; }
# Its last two bytes: a character of the last line, then its line feed.
ending=$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')
if [[ $ending != *0a ]]; then
  fail "$file does not end in a line feed"
elif [[ ! $ending =~ ^..0a$ || $ending = 0a0a ]]; then
  fail "$file ends in an empty line"
fi
long=$(awk 'length > 80 { print FNR ": " $0 }' "$file")
expect_eq "lines of $file longer than 80 characters" "" "$long"
finish
