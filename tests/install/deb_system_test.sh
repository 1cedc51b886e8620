#!/usr/bin/env bash
# Installs the Debian package on this machine with dpkg, checks that the
# program, its manual page and its bash completion work from the system
# locations, and removes it again.  Needs root; skipped otherwise.
#   deb_system_test.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
build=$1
if [ "$(id -u)" -ne 0 ]; then skip "needs root"; finish; fi
if dpkg-query -W zindra >/dev/null 2>&1; then skip "zindra is already installed"; finish; fi
# Removed again however the test ends, and man's index brought back to what
# it was (the package's trigger may leave that to a later run of mandb).
on_exit 'dpkg -r zindra >/dev/null 2>&1; mandb -q 2>/dev/null'

package_into DEB "$build" "$work"
# Minimal images may exclude manual pages from installation; keep ours.
dpkg --path-include=/usr/share/man/man1/zindra.1.gz -i "$work"/*.deb >/dev/null || { fail "dpkg -i"; finish; }

# The program and its page say what the package that dpkg installed says.
expect_eq "zindra on PATH" "v$(dpkg-query -W -f '${Version}' zindra)" "$(cd "$work" && env -i PATH=/usr/bin:/bin zindra --version)"
expect_eq "man -w zindra" "/usr/share/man/man1/zindra.1.gz" "$(man -w zindra 2>&1)"
# At a width other than man's default, man keeps no formatted copy in
# /var/cache/man, which would outlive the package in whatis's index.
# (The page is read whole before grep looks: grep -q quitting early would
# end man by SIGPIPE, which pipefail counts as a failure.)
page=$(MANWIDTH=100 man -P cat zindra 2>/dev/null | col -b)
grep -qx OPTIONS <<<"$page" || fail "man zindra shows no OPTIONS"
expect_eq "whatis zindra" "zindra (1)           - $(dpkg-query -W -f '${binary:Summary}' zindra)" \
  "$(whatis zindra 2>&1)"

if [ -r "$bash_completion" ]; then
  expect_eq "bash completion loaded on demand" "--no-bytes
--no-chars
--no-lines
--no-max-line-lenght
--no-words" "$(complete_bash "$work" "" zindra --no-)"
else
  skip "bash-completion is not installed"
fi

dpkg -r zindra >/dev/null || fail "dpkg -r"
[ ! -e /usr/bin/zindra ] || fail "dpkg -r left /usr/bin/zindra"
finish
