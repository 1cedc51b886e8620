#!/usr/bin/env bash
# PACKAGING.md's tables of architectures restate packaging/architectures.tsv:
# the one of what CI runs on each release must give each architecture the
# release the table gives it (a native one, every release), as
# ci_architectures (tools/lib.sh) hands them to CI, and the one of what each
# target's build carries must have a row for each architecture.
# And each row of the table is the one its own names find: the row whose
# match its triplet meets first (the packages' architecture in a cross build,
# cmake/package_architecture.cmake), and the row elf_arch (tests/lib.sh)
# takes for a program whose header shows its machine, class, data and flags.
#   architectures_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
. "$1/tools/lib.sh"
doc=$1/PACKAGING.md
table=$1/packaging/architectures.tsv

# The rows of the markdown table that follows the line that starts with
# HEADING in the doc, cells apart by tabs, without the header and its rule.
doc_table() {  # heading
  awk -v heading="$1" '
    index($0, heading) == 1 { inside = 1; next }
    inside && /^\|/ { seen = 1; rows++; if (rows > 2) { gsub(/^\| *| *\|$/, ""); gsub(/ *\| */, "\t"); print }; next }
    inside && seen { exit }' "$doc"
}
# The names in backquotes in the text, one a line.
quoted() { grep -o "\`[^\`]*\`" <<<"$1" | tr -d "\`"; }

# "ARCH RELEASE" pairs: the doc's, and the table's, where a
# native architecture is paired with each release the doc names.
doc_pairs=()
releases=()
while IFS=$'\t' read -r release_cell archs_cell _; do
  release=$(quoted "$release_cell" | head -n 1)
  releases+=("$release")
  for arch in $(quoted "$archs_cell"); do doc_pairs+=("$arch $release"); done
done < <(doc_table '### What CI runs on each release')
[ ${#doc_pairs[@]} -gt 0 ] || fail "PACKAGING.md has no table under \"### What CI runs on each release\""
mapfile -t releases < <(printf '%s\n' "${releases[@]}" | sort -u)

table_pairs=()
while read -r arch release; do
  if [ "$release" = native ]; then
    for release in "${releases[@]}"; do table_pairs+=("$arch $release"); done
  else
    table_pairs+=("$arch $release")
  fi
done < <(awk -F '\t' '/^[^#]/ { print $1, $10 }' "$table")
expect_eq "PACKAGING.md's architectures and releases against packaging/architectures.tsv's" \
  "$(printf '%s\n' "${table_pairs[@]}" | sort)" "$(printf '%s\n' "${doc_pairs[@]}" | sort)"

# What CI hands tools/cross-test on each release is that release's row.
natives=$(awk -F '\t' '/^[^#]/ && $10 == "native" { print $1 }' "$table")
for release in "${releases[@]}"; do
  expect_eq "ci_architectures $release" \
    "$(printf '%s\n' "${doc_pairs[@]}" | awk -v r="$release" -v natives="$natives" '
        BEGIN { split(natives, n, "\n"); for (i in n) native[n[i]] = 1 }
        $2 == r && !($1 in native) { print $1 }' | sort)" \
    "$(ci_architectures "$release" | sort)"
done

expect_eq "the architectures of PACKAGING.md's table of what each target's build carries" \
  "$(awk -F '\t' '/^[^#]/ { print $1 }' "$table" | sort)" \
  "$(doc_table "What each target's build carries" | cut -f 1 | sort)"

# readelf -h FILE, faked: FILE holds the header.
mkdir -p "$work/bin"
cat >"$work/bin/readelf" <<'FAKE'
#!/bin/sh
cat "$2"
FAKE
chmod +x "$work/bin/readelf"
while IFS=$'\t' read -r deb rpm triplet _ _ machine class data flags _; do
  expect_eq "the first row whose match $triplet meets" "$deb" \
    "$(awk -F '\t' -v t="$triplet" '/^[^#]/ && t ~ $4 { print $1; exit }' "$table")"
  [ "$flags" != - ] || flags=0x0
  printf '  Class: %s\n  Data: %s\n  Machine: %s\n  Flags: 0x1, %s\n' \
    "$class" "2's complement, $data" "$machine" "$flags" >"$work/header"
  expect_eq "elf_arch of a $machine $class $data program with flags $flags" "$deb $rpm" \
    "$(PATH=$work/bin:$PATH elf_arch "$work/header" deb) $(PATH=$work/bin:$PATH elf_arch "$work/header" rpm)"
done < <(grep -v '^#' "$table")
finish
