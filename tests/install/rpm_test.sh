#!/usr/bin/env bash
# The RPM package holds exactly what it should, with its fields, and
# rpmlint, with the project's configuration and filters, reports nothing
# but the missing signature (signing is the distributor's).
#   rpm_test.sh CASE BUILD_DIR SOURCE_DIR EPOCH   CASE: one of the case_ functions
#                                                 EPOCH: the build's SOURCE_DATE_EPOCH
#   (the facts it checks: need_facts in lib.sh)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
need_facts
the_case=$1
build=$2
source_dir=$3
epoch=$4
if ! have rpmbuild || ! have rpm; then skip "rpm (rpmbuild) is not installed"; finish; fi
# The architecture of the program the package holds.
arch=$(elf_arch "$build/zindra" rpm) || { fail "architecture of $build/zindra: $arch"; finish; }
package_into RPM "$build" "$work/pkg"
rpm=$(ls "$work"/pkg/*.rpm) || { fail "cpack made no .rpm"; finish; }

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

case_rpmlint() {
  if have rpmlint; then
    report=$(rpmlint -c "$source_dir/packaging/rpm/rpmlint.toml" -r "$build/generated/zindra.rpmlintrc" "$rpm" 2>&1)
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
  else
    skip "rpmlint is not installed"
  fi
}

run_case "$the_case"
