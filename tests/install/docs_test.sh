#!/usr/bin/env bash
# The tables of installed files in README.md (a plain install, under the
# prefix) and PACKAGING.md (each package) hold what the one list of
# installed files (cmake/installed_files.cmake) gives in the default
# configuration, which the documents describe: a tree of the test's own,
# configured from the checkout, writes the list out (installed-files.tsv).
#   docs_test.sh CASE SOURCE_DIR   CASE: one of the case_ functions
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
checkout=$2

# The default configuration's list: "SET PATH" lines, for the prefix /usr.
listed() {
  cmake -S "$checkout" -B "$work/default" -DZINDRA_TESTS=OFF >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "configure $checkout"; exit 1; }
  awk -F '\t' '{ print $1, $2 }' "$work/default/installed-files.tsv"
}

# README's table: a row per file, its path under the prefix last.
case_readme() {
  local want
  want=$(listed | awk '$1 == "install" { sub("^/usr/", "", $2); print $2 }' | sort)
  expect_eq "README.md's files of an install, against cmake/installed_files.cmake" "$want" \
    "$(sed -n '/^## Install$/,/^## /s/^| [^|`]* | `\([^`]*\)` |$/\1/p' "$checkout/README.md" | sort)"
}

# PACKAGING's table: a row per file, its path, then "yes" under each
# package that holds it.
case_packaging() {
  local want
  want=$(listed | awk '$1 == "deb" || $1 == "rpm"' | sort)
  expect_eq "PACKAGING.md's files of the packages, against cmake/installed_files.cmake" "$want" \
    "$(awk -F '|' '$2 ~ /^ `\/usr\// { path = $2; gsub(/[ `]/, "", path)
         if ($3 ~ /yes/) print "deb", path; if ($4 ~ /yes/) print "rpm", path }' "$checkout/PACKAGING.md" | sort)"
}

run_case "$the_case"
