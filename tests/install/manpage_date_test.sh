#!/usr/bin/env bash
# The installed manual page is dated by the build's time (SOURCE_DATE_EPOCH,
# by default the last commit's), as its day in UTC: whatever the time zone
# of the machine that builds, and whatever day it builds on.
#   manpage_date_test.sh GENERATOR GENERATED_PAGE EPOCH
#     GENERATOR: the build's writer of the page (it takes the seconds and
#       the file to write)
#     GENERATED_PAGE, EPOCH: the page the build made, and the time it was given
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
generator=$1
page=$2
epoch=$3
th() { sed -n '1s/^\.TH "zindra" 1 "\([^"]*\)".*/\1/p'; }

# 2026-03-05 11:00:00 UTC: already March 6 at UTC+14, still March 4 at UTC-12.
for tz in XST-14 YST+12 UTC0; do
  TZ=$tz "$generator" 1772708400 "$work/page" || fail "the generator failed under TZ=$tz"
  expect_eq "dated in UTC under TZ=$tz" "March 5, 2026" "$(th <"$work/page")"
done
# A page that could not be written fails the build, rather than leaving a
# short page installed.
"$generator" 1772708400 /dev/full 2>/dev/null && fail "the generator succeeded on a full disk"
"$generator" 1772708400 "$work/missing/zindra.1" 2>/dev/null && fail "the generator succeeded without its directory"
# A time past any year the C library breaks down has no date: the page is
# not written with an empty one.
"$generator" 99999999999999999999 "$work/beyond.1" 2>/dev/null && fail "the generator succeeded for a time with no date"
[ -e "$work/beyond.1" ] && fail "the generator wrote a page for a time with no date"
# 2100-01-01 00:00:00 UTC: the seconds are read whole where long has 32 bits.
"$generator" 4102444800 "$work/page" || fail "the generator failed for 2100"
expect_eq "a time past 2038" "January 1, 2100" "$(th <"$work/page")"
expect_eq "the build's page is dated by its SOURCE_DATE_EPOCH" \
  "$(LC_ALL=C date -u -d "@$epoch" '+%B %-d, %Y')" "$(th <"$page")"
finish
