#!/usr/bin/env bash
# The build's writers of the manual page and of the completions take
# exactly their command line: any other they refuse with their usage, a
# failure status and no file written.
#   generators_test.sh MANPAGE_WRITER COMPLETION_WRITER
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
declare -A writers=([manpage]=$1 [completion]=$2)
file=$work/written
# writer | arguments (FILE: the file to write) | status
cases=(
  "completion||1"
  "completion|bash|1"
  "completion|FILE|1"
  "completion|bash FILE extra|1"
  "completion|tcsh FILE|1"
  "completion|bash FILE|0"
  "manpage||1"
  "manpage|1772708400|1"
  "manpage|1772708400 FILE extra|1"
  "manpage|1772708400 FILE|0"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r writer words want <<<"$entry"
  read -ra args <<<"${words//FILE/$file}"
  rm -f "$file"
  "${writers[$writer]}" "${args[@]}" >"$work/out" 2>"$work/err"
  status=$?
  expect_eq "$writer $words: status" "$want" "$status"
  if [ "$want" = 0 ]; then
    [ -s "$file" ] || fail "$writer $words: nothing written"
  else
    grep -q "^usage: zindra_$writer " "$work/err" || fail "$writer $words: no usage: $(cat "$work/err")"
    [ -e "$file" ] && fail "$writer $words: a file was written"
  fi
done
finish
