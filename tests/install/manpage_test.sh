#!/usr/bin/env bash
# The installed manual page: the program's own --create-manpage page with a
# summary, a description for users and the further sections added, and
# nothing else changed; clean under groff and mandoc; found by whatis and
# man -k; shown by man with all its sections.  A case a tool.
#   manpage_test.sh CASE INSTALLED_PAGE PROGRAM   CASE: one of the case_ functions
#                                                 INSTALLED_PAGE: as built, or compressed (.gz)
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
the_case=$1
program=$3
shift
case $1 in
  *.gz) installed=$(gzip -dc "$1") || { fail "cannot read $1"; finish; } ;;
  *) installed=$(cat "$1") || { fail "cannot read $1"; finish; } ;;
esac
# man-db runs its helpers in a seccomp sandbox that refuses what a
# preloaded library such as libfaketime (a packager's build under another
# clock) asks of the kernel; the page is the test's own, so man runs without it.
export MAN_DISABLE_SECCOMP=1
created=$(cd "$work" && "$program" --create-manpage) || { fail "$program --create-manpage"; finish; }
must printf '%s\n' "$installed" >"$work/zindra.1"

# section PAGE NAME: the lines of section NAME, its .SH line excluded.
section() { printf '%s\n' "$1" | awk -v name="$2" '/^\.SH / { on = ($0 == ".SH " name); next } on'; }
title() { printf '%s\n' "$1" | head -n 1 | sed -E 's/^(\.TH "[^"]*" 1 )"[^"]*"/\1"DATE"/'; }
headings() { printf '%s\n' "$1" | grep '^\.SH '; }

case_sections() {
  expect_eq "title line, apart from the date" "$(title "$created")" "$(title "$installed")"
  expect_eq "NAME: the name, then the summary" \
    "$(section "$created" NAME)
\\- $ZINDRA_SUMMARY" "$(section "$installed" NAME)"
  # The installed page drops the blanks at the ends of lines, which roff ignores.
  for s in SYNOPSIS OPTIONS; do
    expect_eq "$s as --create-manpage writes it" "$(section "$created" "$s" | sed 's/[[:blank:]]*$//')" \
      "$(section "$installed" "$s")"
  done
  expect_eq "sections" "$(headings "$created")
.SH EXIT STATUS
.SH ENVIRONMENT
.SH FILES
.SH EXAMPLES" "$(headings "$installed")"
  description=$(section "$installed" DESCRIPTION)
  grep -q 'main.cpp' <<<"$description" || fail "DESCRIPTION does not name the input"
  grep -q 'To add a description' <<<"$description" && fail "DESCRIPTION is the text for developers"
  for status in 0 1 70; do
    grep -qx "$status" <<<"$(section "$installed" "EXIT STATUS")" || fail "EXIT STATUS does not give $status"
  done
}

case_groff() {
  have groff || { skip "groff is not installed"; return; }
  local page
  for page in installed created; do
    printf '%s\n' "${!page}" >"$work/page.1"
    expect_eq "groff -man -ww -z says nothing ($page page)" "" "$(groff -man -ww -z "$work/page.1" 2>&1)"
  done
}

case_mandoc() {
  have mandoc || { skip "mandoc is not installed"; return; }
  local page style
  for page in installed created; do
    printf '%s\n' "${!page}" >"$work/page.1"
    expect_eq "mandoc -Tlint -Wwarning reports nothing ($page page)" "" \
      "$(mandoc -Tlint -Wwarning "$work/page.1" 2>&1)"
  done
  # The notes mandoc still has are about the page's fixed text, and only those.
  style=$(mandoc -Tlint "$work/zindra.1" 2>&1 | sed -E 's/^mandoc: [^:]*:[0-9]+:[0-9]+: //; s/^([A-Z]+: [^:]*).*/\1/' |
    awk '{ n[$0]++ } END { for (note in n) print n[note], note }' | sort -k2)
  expect_eq "mandoc style notes" "2 STYLE: input text line longer than 80 bytes
1 STYLE: lower case character in document title" "$style"
}

case_man_db() {
  if ! have lexgrog || ! have mandb; then skip "man-db (lexgrog, mandb) is not installed"; return; fi
  expect_eq "lexgrog reads the whatis entry" \
    "$work/zindra.1: \"zindra - $ZINDRA_SUMMARY\"" \
    "$(lexgrog "$work/zindra.1" 2>&1)"
  mkdir -p "$work/man/man1"
  gzip -9n <"$work/zindra.1" >"$work/man/man1/zindra.1.gz"
  mandb -q -c "$work/man" >/dev/null 2>&1 || fail "mandb could not index the page"
  expect_eq "man -k zindra" "zindra (1)           - $ZINDRA_SUMMARY" \
    "$(MANPATH="$work/man" man -k zindra 2>&1)"
  expect_eq "apropos finds it by its summary" "zindra" \
    "$(MANPATH="$work/man" apropos "$ZINDRA_SUMMARY" 2>&1 | awk '{ print $1 }')"
}

case_man() {
  if ! have man || ! have col; then skip "man or col is not installed"; return; fi
  local text terms names s
  # man_text [COMMAND...]: the page as man shows it, man started by COMMAND.
  man_text() { MANWIDTH=100 "$@" man -P cat -l "$work/zindra.1" 2>/dev/null | col -b; }
  text=$(man_text)
  for s in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -qx "$s" <<<"$text" || fail "man -l shows no $s section"
  done
  # One term line an option, each with its long name: as many as the
  # program lists.
  terms=$(printf '%s\n' "$text" | sed -n '/^OPTIONS$/,/^EXIT STATUS$/p' | grep -E '^ +-')
  names=$("$program" --list-options)
  count() { awk 'END { print NR }'; }
  expect_eq "man -l shows a term line for each option" "$(count <<<"$names")" "$(count <<<"$terms")"
  while read -r name; do
    grep -qE -- "(^|[ ,])$name( |,|=|\$)" <<<"$terms" || fail "man -l shows no term line for $name"
  done <<<"$names"
  if have faketime; then
    # As a packager's build under a clock 400 days ahead runs it.
    expect_eq "man -l under faketime shows the same" "$text" "$(man_text faketime '+400 days')"
  else
    skip "faketime is not installed"
  fi
}

run_case "$the_case"
