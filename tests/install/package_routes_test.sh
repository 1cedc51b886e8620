#!/usr/bin/env bash
# The packages are the same bytes whatever route makes them: with the
# install directories relative to the prefix (the defaults) or given
# absolute under it (-DCMAKE_INSTALL_MANDIR=/usr/share/man, as some
# packagers pass every directory), and under umask 002 from sources whose
# files are group-writable (mode 0664, as a checkout under that umask has
# them).  Tried on scratch builds of a copy of the sources, in one build
# directory and at one SOURCE_DATE_EPOCH, so that nothing else differs.
#   package_routes_test.sh SOURCE_DIR BUILD_DIR CMAKE_ARG...
#     BUILD_DIR: left out of the copy; CMAKE_ARG: the configuration to try
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
real_clock
source_dir=$1
exclude=$2
shift 2
configuration=("$@")
generators=()
if have dpkg-deb; then generators+=(DEB); else skip "dpkg-deb is not installed"; fi
if have rpmbuild; then generators+=(RPM); else skip "rpm (rpmbuild) is not installed"; fi
[ ${#generators[@]} -gt 0 ] || finish
export SOURCE_DATE_EPOCH=1766318400
src=$work/src
build=$work/build
umask 022
copy_sources "$source_dir" "$src" "$exclude"
must chmod -R go-w "$src"

# Configures (with any further arguments), builds and packages into
# $work/NAME; a failed step ends the test.
packages() {  # name cmake-arg...
  local name=$1 generator
  shift
  cmake -S "$src" -B "$build" -DZINDRA_TESTS=OFF "${scratch_cache[@]}" "${configuration[@]}" "$@" >"$work/log" 2>&1 &&
    cmake_build "$build" >>"$work/log" 2>&1 || { cat "$work/log"; fail "$name: build"; finish; }
  for generator in "${generators[@]}"; do
    (cd "$work" && cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$work/$name") >"$work/log" 2>&1 ||
      { cat "$work/log"; fail "$name: cpack -G $generator"; finish; }
  done
}
# Each package made by the route NAME is the same as the default one; where
# it is not, what differs in its files' list (modes, configuration files).
# A .deb made under another umask is compared by what it holds, its control
# and data archives: CPack writes the .deb's outer ar archive with the modes
# its scratch files got, which nothing reads.
deb_archives() { dpkg-deb --ctrl-tarfile "$1" && dpkg-deb --fsys-tarfile "$1"; }
same_as_default() {  # name
  local package other
  for package in "$work"/default/*.deb "$work"/default/*.rpm; do
    [ -e "$package" ] || continue
    other=$work/$1/$(basename "$package")
    if [ ! -e "$other" ]; then fail "$1: no $(basename "$package")"; continue; fi
    if [ "$1" = umask ] && [[ $package = *.deb ]]; then
      [ "$(deb_archives "$package" | sha256sum)" = "$(deb_archives "$other" | sha256sum)" ] && continue
    else
      cmp -s "$package" "$other" && continue
    fi
    fail "$1: $(basename "$package") differs"
    case $package in
      *.deb) diff <(dpkg -c "$package") <(dpkg -c "$other") ;;
      *.rpm) diff <(rpm -qlvp --configfiles "$package") <(rpm -qlvp --configfiles "$other") ;;
    esac >&2
  done
}

packages default
absolute=(-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=/usr/bin -DCMAKE_INSTALL_DATAROOTDIR=/usr/share
          -DCMAKE_INSTALL_DATADIR=/usr/share -DCMAKE_INSTALL_MANDIR=/usr/share/man
          -DCMAKE_INSTALL_DOCDIR=/usr/share/doc/zindra
          -DZINDRA_BASH_COMPLETION_DIR=/usr/share/bash-completion/completions
          -DZINDRA_ZSH_COMPLETION_DIR=/usr/share/zsh/site-functions
          -DZINDRA_FISH_COMPLETION_DIR=/usr/share/fish/vendor_completions.d)
packages absolute "${absolute[@]}"
same_as_default absolute

rm -rf "$build"
must chmod -R g+w "$src"
(umask 002 && packages umask) || fail "umask 002: no packages"
same_as_default umask
finish
