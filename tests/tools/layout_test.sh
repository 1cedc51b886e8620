#!/usr/bin/env bash
# CONTRIBUTING.md's layout names every file of cmake/ and tools/, in its
# directory's row, and no file there that does not exist: in those two rows
# every word in backticks is a file of the directory.
#   layout_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
source_dir=$1
layout=$(awk '/^## / { on = ($0 == "## Layout"); next } on' "$source_dir/CONTRIBUTING.md") ||
  { fail "cannot read $source_dir/CONTRIBUTING.md"; finish; }
for dir in cmake tools; do
  row=$(grep -F "| \`$dir/\` |" <<<"$layout")
  [ -n "$row" ] || { fail "CONTRIBUTING.md's layout has no row for $dir/"; continue; }
  named=$(grep -oE "\`[^\` ]+\`" <<<"${row#*|*|}" | tr -d '`' | sort -u)
  present=$(cd "$source_dir/$dir" && find . -maxdepth 1 -type f -printf '%f\n' | sort)
  expect_eq "the files of $dir/ that CONTRIBUTING.md's layout names" "$present" "$named"
done
finish
