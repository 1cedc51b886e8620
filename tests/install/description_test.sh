#!/usr/bin/env bash
# The summary (ZINDRA_SUMMARY) and the packages' long description
# (packaging/description.txt) are what packagers copy into their own
# packaging, and the sources hold such copies: every one says what its home
# says.
#   description_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
the_case=$1
source_dir=$2
file=$ZINDRA_DESCRIPTION_FILE

# The description is copied line by line: every line ends in a line feed,
# the last one is not empty, and none is longer than the 80 characters
# both package formats allow.  (The build and CPack give the same packages
# whatever ends the file, so only the file shows a missing or doubled
# final line feed.)
case_format() {
  [ -s "$file" ] || { fail "$file is empty or missing"; return; }
  # Its last two bytes: a character of the last line, then its line feed.
  ending=$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')
  if [[ $ending != *0a ]]; then
    fail "$file does not end in a line feed"
  elif [[ ! $ending =~ ^..0a$ || $ending = 0a0a ]]; then
    fail "$file ends in an empty line"
  fi
  long=$(awk 'length > 80 { print FNR ": " $0 }' "$file")
  expect_eq "lines of $file longer than 80 characters" "" "$long"
}

# The README's whatis line, and the release test's fixtures: a packager's
# debian/control (the Description field, continued one space in, "." for
# an empty line) and RPM build file (Summary, capitalised, and the text
# of %description up to the next section).
case_copies() {
  local readme=$source_dir/README.md control=$source_dir/tests/release/debian/control
  local rpmbuild=$source_dir/tests/release/zindra.rpmbuild description
  description=$(cat "$file") || { fail "no $file"; return; }
  expect_eq "README.md: the summary whatis shows" "$ZINDRA_SUMMARY" \
    "$(sed -n 's/^ *whatis zindra  *# zindra (1)  *- //p' "$readme")"
  expect_eq "$control: the summary" "$ZINDRA_SUMMARY" "$(sed -n 's/^Description: //p' "$control")"
  expect_eq "$control: the description" "$(sed 's/^$/./; s/^/ /' <<<"$description")" \
    "$(awk '/^Description: / { on = 1; next } on && /^ / { print; next } on { exit }' "$control")"
  expect_eq "$rpmbuild: the summary" "${ZINDRA_SUMMARY^}" "$(sed -n 's/^Summary: *//p' "$rpmbuild")"
  expect_eq "$rpmbuild: the description" "$description" \
    "$(awk '/^%description$/ { on = 1; next } on && /^%/ { exit } on { print }' "$rpmbuild")"
}

run_case "$the_case"
