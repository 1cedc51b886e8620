#!/usr/bin/env bash
# The release tarball cross-built as Debian's cross-build checks build it:
# `dpkg-buildpackage -a ARCH -B` with the cross and nocheck profiles,
# installing for it the cross toolchain and what `apt-get build-dep -a ARCH`
# asks for and nothing else, on a machine that cannot run ARCH's programs (no emulator, no
# binfmt_misc).  The package must be for ARCH, and hold the same files as a
# native build's, with its manual page and completions byte for byte the
# same.  Run as root on Debian: it adds ARCH to dpkg's architectures and
# installs the cross toolchain and the build dependencies.
#   cross_build_test.sh TARBALL ARCH     ARCH: a Debian architecture this
#                                        machine cannot run, such as arm64
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: cross_build_test.sh TARBALL ARCH" >&2; exit 2; }
. "$(dirname "$0")/../lib.sh"
tarball=$(realpath "$1")
arch=$2
name=$(basename "$tarball" .tar.gz)
version=${name#zindra-}  # upstream's, as the orig tarball's name has it

[ "$(id -u)" -eq 0 ] || { echo "cross_build_test.sh installs packages: run it as root" >&2; exit "$SKIP"; }

step() { printf '\n-- %s (%ss so far)\n' "$*" "$SECONDS"; }

# The packages of ARCH installed here, one a line.
packages_of_arch() {
  dpkg-query -W -f='${Package}:${Architecture} ${Status}\n' |
    awk -v a=":$arch" '$1 ~ a"$" && $NF == "installed" { print $1 }' | sort
}
# The machine is left as it was found: ARCH's libraries in the multiarch
# directories would otherwise be what an emulator's programs load next
# (the dynamic loader reads the system's library cache), against the cross
# toolchain's own C library, which may be another build of it.
restore_machine() {
  local added
  added=$(comm -13 <(printf '%s\n' "$arch_packages_before") <(packages_of_arch))
  if [ -n "$added" ]; then
    # ARCH's C library counts as protected, as the machine's own does; only
    # ARCH's packages are named here.
    # shellcheck disable=SC2086
    apt-get purge -y -q --allow-remove-essential $added >"$work/purge.log" 2>&1 ||
      { cat "$work/purge.log" >&2; return 1; }
  fi
  if [ "$added_arch" = 1 ]; then
    dpkg --remove-architecture "$arch"
    added_arch=0
  fi
}

step "the cross toolchain for $arch"
arch_packages_before=$(packages_of_arch)
added_arch=0
on_exit restore_machine
if ! grep -qx "$arch" <<<"$(dpkg --print-foreign-architectures)"; then
  dpkg --add-architecture "$arch"
  added_arch=1
  apt-get update -q
fi
# The cross toolchain as sbuild installs it for a cross build: the
# compilers for ARCH, and ARCH's C and C++ libraries (those of the cross
# compiler's version), which dh_shlibdeps reads.
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "crossbuild-essential-$arch"
triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
gcc_major=$("$triplet-g++" -dumpversion)
apt-get install -y -q --no-install-recommends "libc6-dev:$arch" "libstdc++-${gcc_major%%.*}-dev:$arch"
# The build must show that it runs nothing built for ARCH: here a program
# for ARCH must not start.
printf 'int main(void) { return 0; }\n' >"$work/probe.c"
"$triplet-gcc" "$work/probe.c" -o "$work/probe"
probe_status=0
"$work/probe" 2>/dev/null || probe_status=$?
if [ "$probe_status" -ne 126 ]; then
  echo "this machine runs $arch programs (an emulator registered with binfmt_misc, or a CPU that" \
    "runs them): a cross build here could not show that it needs none" >&2
  exit "$SKIP"
fi

# The Debian source tree in DIR: the tarball, its orig copy, the fixture.
debian_tree() {  # dir
  mkdir -p "$1"
  tar xzf "$tarball" -C "$1"
  cp "$tarball" "$1/zindra_${version}.orig.tar.gz"
  debian_fixture "$1/$name" "$version"
}
# dpkg-buildpackage in DIR with the profiles, then the binary package.
build() {  # dir profiles dpkg-buildpackage-options...
  local dir=$1 profiles=$2
  shift 2
  if ! (cd "$dir/$name" && DEB_BUILD_PROFILES=$profiles dpkg-buildpackage -B -us -uc -J"$(build_jobs)" "$@") \
    >"$dir/build.log" 2>&1; then
    tail -n 60 "$dir/build.log" >&2
    echo "dpkg-buildpackage $* failed (profiles: $profiles)" >&2
    exit 1
  fi
}

step "a cross build for $arch, with apt-get build-dep -a $arch -P cross,nocheck"
debian_tree "$work/cross"
(cd "$work/cross/$name" && apt-get build-dep -y -q -a "$arch" -P cross,nocheck ./)
build "$work/cross" "cross nocheck" -a "$arch"

step "a native build, with apt-get build-dep -P nocheck"
debian_tree "$work/native"
(cd "$work/native/$name" && apt-get build-dep -y -q -P nocheck ./)
build "$work/native" nocheck

step "the cross-built package against the native one"
deb_version=$(dpkg-parsechangelog -l "$work/cross/$name/debian/changelog" -SVersion)
cross_deb=$work/cross/zindra_${deb_version}_$arch.deb
native_deb=$work/native/zindra_${deb_version}_$(dpkg --print-architecture).deb
expect_eq "the cross-built package's architecture" "$arch" "$(dpkg-deb -f "$cross_deb" Architecture)"
dpkg-deb -x "$cross_deb" "$work/cross/root"
dpkg-deb -x "$native_deb" "$work/native/root"
expect_eq "the same files in both packages" "$(cd "$work/native/root" && find . | sort)" \
  "$(cd "$work/cross/root" && find . | sort)"
# The installed files a cross build makes by running programs, where the
# Debian fixture puts them: the generated files of the native build's list.
list=$(find "$work/native/$name" -maxdepth 2 -name installed-files.tsv | head -n 1)
[ -n "$list" ] || { fail "the native build wrote no installed-files.tsv"; finish; }
mapfile -t generated < <(awk -F '\t' '$1 == "install" && $3 ~ /^generated:/ { print substr($2, 2) }' "$list")
[ ${#generated[@]} -gt 0 ] || fail "no generated file in $list"
for file in "${generated[@]}"; do
  if [ ! -s "$work/native/root/$file" ]; then
    fail "the native package has no $file"
  elif ! cmp "$work/native/root/$file" "$work/cross/root/$file"; then
    fail "$file differs between the native and the cross-built package"
  fi
done
echo "compared: ${generated[*]}"
echo "$(basename "$cross_deb"): Architecture: $(dpkg-deb -f "$cross_deb" Architecture)," \
  "Depends: $(dpkg-deb -f "$cross_deb" Depends)"
step "the machine as it was: $arch's packages and architecture taken away again"
restore_machine || fail "$arch's packages could not be taken away"
expect_eq "$arch's packages left here" "$arch_packages_before" "$(packages_of_arch)"
step "done"
finish
