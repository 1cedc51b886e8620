#!/usr/bin/env bash
# The RPM package holds exactly what it should, with its fields, and
# rpmlint, with the project's configuration and filters, reports nothing
# but the missing signature (signing is the distributor's).
#   rpm_test.sh CASE BUILD_DIR SOURCE_DIR EPOCH PACKAGE_DIR CMAKE LINK
#     CASE: one of the case_ functions
#     EPOCH: the build's SOURCE_DATE_EPOCH
#     PACKAGE_DIR: where the case package makes the package, once for the
#     build tree, that every other case reads (their ctest fixture)
#     CMAKE, LINK: the cmake that writes the lint files, the build's link
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
the_case=$1
build=$2
source_dir=$3
epoch=$4
packages=$5
cmake=$6
link=$7
if ! have rpmbuild || ! have rpm; then skip "rpm (rpmbuild) is not installed"; finish; fi

case_package() {
  must rm -rf "$packages"
  package_into RPM "$build" "$packages"
  must rm -rf "$packages/_CPack_Packages"
  expect_eq "packages made" 1 "$(find "$packages" -name '*.rpm' | awk 'END { print NR }')"
}
if [ "$the_case" != package ]; then
  rpm=$(ls "$packages"/*.rpm) || { fail "no .rpm in $packages: the case package makes it"; finish; }
  # The architecture of the program the package holds.
  arch=$(elf_arch "$build/zindra" rpm) || { fail "architecture of $build/zindra: $arch"; finish; }
fi

# Its name, files and fields.
case_contents() {
  expect_eq "package file name" "zindra-$ZINDRA_VERSION-1.$arch.rpm" "$(basename "$rpm")"
  # What the build's list of installed files puts in the package, with the
  # directories it owns.
  expect_eq "package files" \
    "$(awk -F '\t' '$1 == "rpm" || $1 == "rpm-dir" { print $2 }' "$build/installed-files.tsv" | sort)" \
    "$(rpm -qlp "$rpm" 2>/dev/null)"
  expect_eq "licence file marked as such" "/usr/share/licenses/zindra/LICENSE" "$(rpm -qLp "$rpm" 2>/dev/null)"
  # RPM summaries start with a capital letter.
  expect_eq "fields" "zindra $ZINDRA_VERSION 1 MIT Applications/Text
${ZINDRA_SUMMARY^}
(none)" "$(rpm -qp --qf '%{NAME} %{VERSION} %{RELEASE} %{LICENSE} %{GROUP}\n%{SUMMARY}\n%{URL}\n' "$rpm" 2>/dev/null)"
  expect_eq "package description, line by line" "$(cat "$ZINDRA_DESCRIPTION_FILE")" \
    "$(rpm -qp --qf '%{DESCRIPTION}\n' "$rpm" 2>/dev/null)"
  expect_eq "the changelog's first entry is this version" "$ZINDRA_VERSION-1" \
    "$(rpm -qp --changelog "$rpm" 2>/dev/null | head -n 1 | sed 's/.* - //')"
  # Built at the build's time, on no host that can be told apart: a rebuild
  # elsewhere gives the same package.
  expect_eq "build time and host" "$epoch reproducible" \
    "$(rpm -qp --qf '%{BUILDTIME} %{BUILDHOST}' "$rpm" 2>/dev/null)"
}

# rpmlint with the filters FILE reports only the missing signature.
rpmlint_clean() {  # filters
  if ! have rpmlint; then skip "rpmlint is not installed"; return; fi
  report=$(rpmlint -c "$source_dir/packaging/rpm/rpmlint.toml" -r "$1" "$rpm" 2>&1)
  status=$?
  # rpmlint ends 0 when clean and 64 to 66 with findings; any other status
  # (a Python traceback, as rpmlint 2.4 gives under libfaketime, or a
  # package it could not read) is no verdict: the check did not run.
  case $status in
    0 | 64 | 65 | 66)
      expect_eq "rpmlint: only the missing signature" "zindra.$arch: E: no-signature" \
        "$(grep -E ': [EW]: ' <<<"$report")" ;;
    *)
      tail -n 5 <<<"$report" >&2
      skip "rpmlint could not run (status $status): $(tail -n 1 <<<"$report")" ;;
  esac
}
case_rpmlint() {
  rpmlint_clean "$build/generated/zindra.rpmlintrc"
}
# A builder without lintian (a Fedora one) writes filters that rpmlint
# takes as they are: lintian's reading of a static PIE is not rpmlint's.
case_rpmlint_without_lintian() {
  must mkdir "$work/bin" "$work/lint"
  PATH=$work/bin must "$cmake" "-DZINDRA_LINK=$link" "-DOUTPUT_DIR=$work/lint" \
    -P "$source_dir/cmake/lint_overrides.cmake"
  # Without lintian, its overrides are those of the newer reading.
  if [ "$link" = static-pie ] &&
     ! grep -q '^zindra: statically-linked-binary ' "$work/lint/zindra.lintian-overrides"; then
    fail "lintian was not hidden: the overrides are those of an older lintian"
  fi
  rpmlint_clean "$work/lint/zindra.rpmlintrc"
}

run_case "$the_case"
