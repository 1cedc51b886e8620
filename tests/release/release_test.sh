#!/usr/bin/env bash
# The release tarball builds as the distributions build it, from the
# tarball alone, with the packaging files a packager would write (kept here
# as fixtures, not as an upstream debian/ directory), a case each:
#   - plain, other_tree: a build unpacked outside any git tree, and one
#     inside another repository, SOURCE_DATE_EPOCH unset: its manual page
#     carries the date of the commit the tarball was made from;
#   - deb: a Debian package with debhelper: the suite passes, blhc --all
#     finds no flag missing, lintian -EvIL +pedantic gives no E: or W: tag;
#   - rpm: an RPM with Fedora's commands: its debugsource package holds the
#     project's sources, and rpmlint gives no E: but the missing signature.
#   release_test.sh [CASE] TARBALL
#     CASE: one of the case_ functions; without it, every case runs on its
#     own and reports, and the status is the worst of theirs (failed, then
#     skipped)
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
fixtures=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$fixtures/../.." && pwd)
the_case=""
if [ $# -gt 1 ]; then
  the_case=$1
  shift
fi
tarball=$(realpath "$1")
name=$(basename "$tarball" .tar.gz)
version=${name#zindra-}
epoch=$(tar xzf "$tarball" -O "$name/SOURCE_DATE_EPOCH") || { fail "no SOURCE_DATE_EPOCH in $tarball"; finish; }
export LC_ALL=C.UTF-8

step() { printf '\n-- %s\n' "$*"; }

# Unpacked where there is no git tree, and unpacked inside some other
# repository (whose last commit is from 2001): both builds take the
# release's own time, to the second, and date the manual page by it.
plain_build() {  # dir
  tar xzf "$tarball" -C "$1" || { fail "unpack $tarball in $1"; return; }
  (cd "$1/$name" && env -u SOURCE_DATE_EPOCH cmake -S . -B build -G Ninja -DZINDRA_TESTS=OFF >/dev/null &&
    cmake_build build >/dev/null) || { fail "build in $1"; return; }
  expect_eq "the build's time in $1" "$epoch" \
    "$(sed -n 's/^set(CPACK_ZINDRA_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$1/$name/build/CPackConfig.cmake")"
  expect_eq "manual page dated by the commit in $1" \
    ".TH \"zindra\" 1 \"$(LC_ALL=C date -u -d "@$epoch" '+%B %-d, %Y')\" \"v$version\" \"\"" \
    "$(head -n 1 "$1/$name/build/generated/zindra.1")"
}
case_plain() {
  step "builds from the tarball, outside any git tree"
  must mkdir -p "$work/plain"
  plain_build "$work/plain"
}
case_other_tree() {
  step "builds from the tarball, inside another git tree"
  have git || { skip "git is not installed"; return; }
  must mkdir -p "$work/other"
  (cd "$work/other" && git init -q && GIT_COMMITTER_DATE=2001-02-03T04:05:06Z \
    git -c user.name=other -c user.email=other@example.org commit -q --allow-empty \
      --date=2001-02-03T04:05:06Z -m other) || { fail "git init"; return; }
  plain_build "$work/other"
  # Without the recorded time (sources taken from the repository by other
  # means), the build must still not take the other repository's.
  rm "$work/other/$name/SOURCE_DATE_EPOCH"
  (cd "$work/other/$name" && env -u SOURCE_DATE_EPOCH cmake -S . -B build >/dev/null) || fail "reconfigure"
  [ "$(sed -n 's/^set(CPACK_ZINDRA_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$work/other/$name/build/CPackConfig.cmake")" != \
    "$(date -d 2001-02-03T04:05:06Z +%s)" ] || fail "the build took the time of the repository it was unpacked into"
}

# Upstream's summary, as the tarball's build has it (configured, not
# built), and long description, which the packagers' files copy; a case
# that cannot read them ends.
upstream_texts() {
  must mkdir -p "$work/texts"
  must tar xzf "$tarball" -C "$work/texts"
  (cd "$work/texts/$name" && cmake -S . -B build -DZINDRA_TESTS=OFF >/dev/null) ||
    { fail "configure the tarball's sources"; exit 1; }
  summary=$(sed -n 's/^set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "\(.*\)")$/\1/p' \
    "$work/texts/$name/build/CPackConfig.cmake")
  description=$(cat "$work/texts/$name/packaging/description.txt")
}

case_deb() {
  step "Debian: dpkg-buildpackage with debhelper"
  have dpkg-buildpackage || { skip "dpkg-buildpackage is not installed (dpkg-dev)"; return; }
  upstream_texts
  deb=$work/deb
  must mkdir -p "$deb"
  must tar xzf "$tarball" -C "$deb"
  must cp "$tarball" "$deb/zindra_${version}.orig.tar.gz"
  must debian_fixture "$deb/$name" "$version"
  # blhc takes a compile's message and its command, which CMake's Makefiles
  # print one after the other, as one; a parallel make keeps them together
  # only when it writes each target's output whole.
  if (cd "$deb/$name" && MAKEFLAGS=--output-sync=target dpkg-buildpackage -us -uc -b -J"$(build_jobs)") \
      >"$deb/build.log" 2>&1; then
    blhc_report=$(blhc --all "$deb/build.log")
    expect_eq "blhc --all" "" "$blhc_report"
    lintian_report=$(TMPDIR=$work lintian -EvIL +pedantic --fail-on none "$deb"/zindra_*.deb 2>&1 |
      grep -E '^[EW]: ')
    expect_eq "lintian: no E: or W: tag" "" "$lintian_report"
    grep -qE '100% tests passed' "$deb/build.log" || fail "the suite did not pass in the Debian build"
    package=$(ls "$deb"/zindra_*.deb)
    expect_eq "Debian: version" "$version-1" "$(dpkg-deb -f "$package" Version)"
    expect_eq "Debian: summary and description, line by line" "$summary
$(sed 's/^$/./; s/^/ /' <<<"$description")" "$(dpkg-deb -f "$package" Description)"
  else
    tail -n 60 "$deb/build.log"
    fail "dpkg-buildpackage"
  fi
}

case_rpm() {
  step "RPM: rpmbuild with Fedora's commands"
  have rpmbuild || { skip "rpmbuild is not installed (rpm)"; return; }
  upstream_texts
  rpm_top=$work/rpm
  must mkdir -p "$rpm_top/SOURCES" "$rpm_top/SPECS"
  must cp "$tarball" "$rpm_top/SOURCES/"
  # rpmbuild takes the build file under the name rpm gives such files, which
  # the source package carries and rpmlint looks for.
  must sed "s/@VERSION@/$version/g" "$fixtures/zindra.rpmbuild" >"$rpm_top/SPECS/zindra.spec"
  # Debian's rpm database knows no packages, so the build requirements are
  # the Debian packages installed for this test.  What Fedora's build system
  # and redhat-rpm-config define, Debian's rpm leaves out: the debug and
  # debug-source packages, and the packager.  An rpm that does not make the
  # debug package by itself (it adds no section of its own for it) loads
  # redhat-rpm-config's definition for such an rpm (debuginfo.macros).
  fedora=(--define "_enable_debug_packages 1" --define "_debugsource_packages 1"
          --define "packager zindra developers <maintainers@zindra.example.org>")
  grep -qF rpm-debuginfo.specpart <<<"$(rpm --showrc)" || fedora+=(--load "$fixtures/debuginfo.macros")
  if rpmbuild -ba --nodeps --define "_topdir $rpm_top" --define "_smp_build_ncpus $(build_jobs)" "${fedora[@]}" \
      "$rpm_top/SPECS/zindra.spec" >"$rpm_top/build.log" 2>&1; then
    sources=$(rpm -qlp "$rpm_top"/RPMS/*/zindra-debugsource-*.rpm 2>/dev/null)
    [ -n "$sources" ] || fail "no debugsource package: $(ls "$rpm_top"/RPMS/*)"
    for file in cmd/zindra/main.cpp pkg/quorvel/counter.cpp options/scan.cpp base/output.cpp; do
      grep -q "/$file\$" <<<"$sources" || fail "the debugsource package lacks $file"
    done
    package=$(ls "$rpm_top"/RPMS/*/zindra-"$version"-*.rpm)
    expect_eq "RPM: summary and description, line by line" "${summary^}
$description" "$(rpm -qp --qf '%{SUMMARY}\n%{DESCRIPTION}\n' "$package" 2>/dev/null)"
    # rpmlint's configuration is the project's and Fedora's own; the
    # packager's filters are the project's, taken from the tarball (the
    # fixture build links dynamically: the common ones alone).
    mkdir -p "$rpm_top/rpmlint" &&
      cp "$source_dir/packaging/rpm/rpmlint.toml" "$fixtures/fedora.toml" "$rpm_top/rpmlint/" ||
      fail "rpmlint's configuration"
    tar xzf "$tarball" -O "$name/packaging/rpm/common.rpmlintrc" >"$rpm_top/zindra.rpmlintrc" ||
      fail "no packaging/rpm/common.rpmlintrc in $tarball"
    rpmlint_report=$(rpmlint -c "$rpm_top/rpmlint" \
      -r "$rpm_top/zindra.rpmlintrc" "$rpm_top"/RPMS/*/*.rpm "$rpm_top"/SRPMS/*.rpm 2>&1 |
      grep -E ': E: ' | grep -v ': E: no-signature')
    expect_eq "rpmlint: no E: but the missing signature" "" "$rpmlint_report"
  else
    tail -n 60 "$rpm_top/build.log"
    fail "rpmbuild"
  fi
}

[ -z "$the_case" ] || run_case "$the_case"
# Every case, each in a process of its own, as its own test would run it.
verdicts=()
for the_case in $(compgen -A function case_ | sed 's/^case_//'); do
  status=0
  bash "$0" "$the_case" "$tarball" || status=$?
  case $status in
    0) verdicts+=("$the_case: passed") ;;
    "$SKIP") verdicts+=("$the_case: skipped"); skip "the case $the_case" ;;
    *) verdicts+=("$the_case: failed (status $status)"); fail "the case $the_case" ;;
  esac
done
printf '\n'
printf 'release_test: %s\n' "${verdicts[@]}"
finish
