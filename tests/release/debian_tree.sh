# Sourced by the release tests: the Debian source tree a packager has for a
# release tarball.  debian_tree TARBALL DIR unpacks the tarball in DIR, puts
# its orig copy beside it and the fixture's debian/ in it, with this
# release's version (as a packager puts it in for each release) and the
# project's copyright file; it returns non-zero when a step fails.
debian_tree() {  # tarball dir
  local tarball=$1 dir=$2 fixtures name version
  fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  name=$(basename "$tarball" .tar.gz)
  version=${name#zindra-}
  mkdir -p "$dir" &&
    tar xzf "$tarball" -C "$dir" &&
    cp "$tarball" "$dir/zindra_${version}.orig.tar.gz" &&
    cp -r "$fixtures/debian" "$dir/$name/debian" &&
    sed -i "s/@VERSION@/$version/" "$dir/$name/debian/changelog" &&
    cp "$fixtures/../../packaging/debian/copyright" "$dir/$name/debian/copyright"
}
