#!/usr/bin/env bash
# A probe of what the system allows (tools/lib.sh's probe, as the tests and
# tools/cross-test ask for a user namespace) costs seconds and leaves
# nothing behind, whatever its command does: here a fake unshare, first on
# PATH, that is refused as a chroot refuses it (it leaves a child that
# keeps its output open, as unshare --map-auto leaves its helper), that
# hangs, or that is allowed.
#   probe_test.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../lib.sh"
. "$1/tools/lib.sh"
mkdir -p "$work/bin"
# The fake records the pid of each process it leaves, in $PIDS.
cat >"$work/bin/unshare" <<'EOF'
#!/bin/bash
sleep 300 &
echo $! >>"$PIDS"
case $FAKE in
  refused) echo "unshare: unshare failed: Operation not permitted" >&2; exit 1 ;;
  hangs) echo $$ >>"$PIDS"; wait ;;
  allowed) exit 0 ;;
esac
EOF
chmod +x "$work/bin/unshare"

# Whether the process PID still runs (a zombie has ended).
running() {  # pid
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}
# Whether the process PID has ended within 5 seconds: a killed process ends
# at once, but a loaded machine may take a moment to show it.
ends() {  # pid
  local _
  for _ in $(seq 50); do
    running "$1" || return 0
    sleep 0.1
  done
  return 1
}

# behaviour, the probe's status, what it passes on to standard error, at
# most how many seconds it may take
while IFS='|' read -r fake want_status want_errors limit; do
  pids=$work/pids-$fake
  : >"$pids"
  start=$(date +%s%N)
  # The probe's output goes through a pipe, as a test's goes to ctest: the
  # reader ends only once no process holds the pipe open, and gives up
  # after 20 seconds.  The probe is given two seconds, not its ten, so that
  # the hang costs the suite little.
  (PATH=$work/bin:$PATH FAKE=$fake PIDS=$pids timeout 20 bash -c \
    '. "$1"; probe_seconds=2; probe unshare --map-root-user --map-auto true; echo "status $?"' _ "$1/tools/lib.sh") 2>&1 |
    timeout 20 cat >"$work/out-$fake"
  reader=${PIPESTATUS[1]}
  seconds=$((($(date +%s%N) - start) / 1000000000))
  [ "$reader" -eq 0 ] || fail "$fake: the probe's output was held open for 20 seconds"
  expect_eq "$fake: status and errors" "$want_errors${want_errors:+
}status $want_status" "$(cat "$work/out-$fake")"
  [ "$seconds" -le "$limit" ] || fail "$fake: the probe took $seconds seconds, more than $limit"
  while read -r pid; do
    if ! ends "$pid"; then
      fail "$fake: the probe left process $pid running: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
      kill -KILL "$pid"
    fi
  done <"$pids"
done <<'CASES'
refused|1|unshare: unshare failed: Operation not permitted|3
hangs|124||5
allowed|0||3
CASES
finish
