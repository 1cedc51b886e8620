#!/usr/bin/env bash
# The pointers from the code, scripts and docs to a section of a doc lead
# somewhere: the file they name is in the tree, and has a heading (# to
# ####) of the text they quote.  A pointer is a doc's name, a comma and the
# heading in double quotes, or one heading or several (joined by "and") in
# double quotes, then "in" and the doc's name; the doc's name may stand in
# backquotes, and the pointer may run on into the next line, past its
# comment marker.  The tree's files are the ones git tracks and the new ones
# it does not ignore, or outside git every file but those of .git and of
# build trees (a directory with a CMakeCache.txt).
#   doc_pointers_test.sh CASE SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
the_case=$1
source_dir=$2

# The files of the tree $1, NUL-terminated, relative to it.
tree_files() {
  local top=""
  if have git; then top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) || top=""; fi
  if [ -n "$top" ] && [ "$(realpath "$top")" = "$(realpath "$1")" ]; then
    git -C "$1" ls-files -z --cached --others --exclude-standard
  else
    (cd "$1" && find . \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o -type f -printf '%P\0')
  fi
}

# The pointers of the text files given, one a line: the doc, the heading
# and where the pointer starts (FILE:LINE), apart by tabs.  Each line is
# read with the next one joined to it, so that a pointer split across the
# two is found; a pointer is taken on the line it starts on.
pointers() {
  awk '
    function scan(line, following, where,   text, limit, rest, at, found, doc, heading, n, parts, k) {
      sub(/[ \t]+$/, "", line)
      sub(/^[ \t]*(#+|\/\/+|\*|;+)?[ \t]*/, "", following)
      text = line " " following
      limit = length(line)
      for (at = 0; match(rest = substr(text, at + 1), /[A-Za-z0-9_.\/-]+\.md`?, "[^"]*"/); at += RSTART + RLENGTH - 1) {
        if (at + RSTART > limit) break
        found = substr(rest, RSTART, RLENGTH)
        doc = found; sub(/`?, ".*/, "", doc)
        heading = found; sub(/^[^"]*"/, "", heading); sub(/"$/, "", heading)
        print doc "\t" heading "\t" where
      }
      for (at = 0; match(rest = substr(text, at + 1), /"[^"]+"( and "[^"]+")* in `?[A-Za-z0-9_.\/-]+\.md/); at += RSTART + RLENGTH - 1) {
        if (at + RSTART > limit) break
        found = substr(rest, RSTART, RLENGTH)
        doc = found; sub(/.*" in `?/, "", doc)
        sub(/" in `?[^ ]*$/, "", found)
        n = split(substr(found, 2), parts, /" and "/)
        for (k = 1; k <= n; k++) print doc "\t" parts[k] "\t" where
      }
    }
    FNR == 1 && NR > 1 { scan(previous, "", file ":" (lineno)) }
    FNR == 1 { file = FILENAME }
    FNR > 1 { scan(previous, $0, file ":" (FNR - 1)) }
    { previous = $0; lineno = FNR }
    END { if (NR > 0) scan(previous, "", file ":" lineno) }' "$@"
}

# The headings (# to ####) of the doc $1, one a line, outside fenced code.
headings() {
  awk '/^```/ { fenced = !fenced; next }
    !fenced && match($0, /^#+ /) && RLENGTH <= 5 { heading = substr($0, RLENGTH + 1); sub(/[ \t]+$/, "", heading); print heading }' "$1"
}

# The pointers of the tree $1 that lead nowhere, one a line, sorted; the
# number of pointers found goes to the file $2.
broken_pointers() {  # tree count_file
  local files=()
  mapfile -d '' -t files < <(tree_files "$1")
  [ ${#files[@]} -gt 0 ] || { fail "no files found in $1"; return; }
  local texts=()
  mapfile -d '' -t texts < <(cd "$1" && grep -lIZ -F -e .md -- "${files[@]}")
  local list=""
  if [ ${#texts[@]} -gt 0 ]; then
    list=$(cd "$1" && pointers "${texts[@]}") || { fail "reading the pointers of $1"; return; }
  fi
  if [ -n "$list" ]; then awk 'END { print NR }' <<<"$list" >"$2"; else echo 0 >"$2"; return; fi
  local doc heading where
  while IFS=$'\t' read -r doc heading where; do
    if [ ! -f "$1/$doc" ]; then
      echo "$where: $doc, \"$heading\": no such file"
    elif ! headings "$1/$doc" | grep -qxF -- "$heading"; then
      echo "$where: $doc, \"$heading\": no such heading"
    fi
  done <<<"$list" | sort
}

# The tree's own pointers.  At least one pointer must be found, so that a
# reader that finds none cannot pass.
case_tree() {
  local broken
  broken=$(broken_pointers "$source_dir" "$work/count")
  [ "$(cat "$work/count")" -gt 0 ] || fail "no pointer to a doc's section found in $source_dir"
  expect_eq "the pointers to a doc's section that lead nowhere" "" "$broken"
}

# A small tree of every kind of pointer, good and broken: the test finds
# the broken ones, and those alone.  The docs' names are held in variables
# here, so that this file holds no pointer of its own.
case_fixture() {
  local tree=$work/tree doc=GUIDE.md missing=NOTES.md
  mkdir -p "$tree/src"
  cat >"$tree/$doc" <<EOF
# Guide
## Building
#### Deep part
##### Too deep
\`\`\`
## In a fence
\`\`\`
EOF
  cat >"$tree/src/code.sh" <<EOF
# Good: ($doc, "Building") and (\`$doc\`, "Deep part"), and the
# top ($doc, "Guide"); wrapped: ($doc,
# "Building"), ("Deep part" in
# \`$doc\`), ("Building" and "Deep part" in \`$doc\`).
// Broken: ($doc, "Missing"), ($missing, "Building"), ($doc, "Too deep"),
// ($doc, "In a fence"), ($doc, "Split
// heading"), ("Guide" and "Gone" in \`$doc\`)
EOF
  local expected
  expected=$(sort <<EOF
src/code.sh:5: $doc, "Missing": no such heading
src/code.sh:5: $missing, "Building": no such file
src/code.sh:5: $doc, "Too deep": no such heading
src/code.sh:6: $doc, "In a fence": no such heading
src/code.sh:6: $doc, "Split heading": no such heading
src/code.sh:7: $doc, "Gone": no such heading
EOF
)
  expect_eq "the broken pointers of a tree of every kind" "$expected" "$(broken_pointers "$tree" "$work/count")"
  expect_eq "the number of pointers in that tree" 14 "$(cat "$work/count")"
}

run_case "$the_case"
