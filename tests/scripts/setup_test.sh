#!/usr/bin/env bash
# scripts/setup.sh against the real dpkg of this machine, with apt-get, sudo and id replaced by
# recorders on the PATH: it asks apt for exactly the packages that are missing, through sudo when
# not root, says which in one line, keeps apt's chatter out of sight unless apt fails, and is
# silent when nothing is missing.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A copy of the scripts with a package list of our own: two that every Debian has, one never
# installed.
mkdir -p "$work/project/scripts" "$work/bin"
cp "$source_dir/scripts/setup.sh" "$source_dir/scripts/lib.sh" "$work/project/scripts/"
cat >"$work/project/scripts/packages.list" <<'LIST'
# a comment, and a blank line

dpkg bash  # two on a line
knockabout-test-never-installed
extra: coreutils knockabout-test-extra-absent
LIST

# The recorders. apt-get chatters on stdout and stderr as apt does, and fails when APT_FAILS is set.
cat >"$work/bin/apt-get" <<'REC'
#!/bin/sh
echo "apt-get $*" >>"$RECORD"
echo "Reading package lists... (apt's chatter)"
echo "W: some warning of apt's" >&2
[ -z "${APT_FAILS:-}" ] || { [ "$1" = install ] && { echo "E: Unable to locate package" >&2; exit 100; }; }
exit 0
REC
cat >"$work/bin/sudo" <<'REC'
#!/bin/sh
echo "sudo $*" >>"$RECORD"
exec "$@"
REC
# `id -u` answers FAKE_UID when it is set, so the run can be a user's without being one.
cat >"$work/bin/id" <<'REC'
#!/bin/sh
if [ "$1" = -u ] && [ -n "${FAKE_UID:-}" ]; then echo "$FAKE_UID"; else exec /usr/bin/id "$@"; fi
REC
chmod +x "$work/bin/"*

# run NAME [ENV=VALUE...] -- ARGS...: runs the copied setup.sh, leaving its status, output and
# the recorded calls in $work/NAME.*
run() {
  local name=$1
  shift
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  : >"$work/$name.record"
  local rc=0
  (cd "$work/project" && env PATH="$work/bin:$PATH" RECORD="$work/$name.record" KA_APT_LOG="$work/$name.apt.log" \
    "${envs[@]}" ./scripts/setup.sh "$@" >"$work/$name.out" 2>"$work/$name.err") || rc=$?
  echo "$rc" >"$work/$name.rc"
}
expect_eq() {  # expect_eq WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1: got [$2], expected [$3]"
}

# One package missing, as root: apt is asked for exactly that one, and only its name is said.
run root --
expect_eq "root: status" "$(cat "$work/root.rc")" 0
expect_eq "root: apt calls" "$(cat "$work/root.record")" \
  "apt-get update -q
apt-get install -y -q --no-install-recommends knockabout-test-never-installed"
expect_eq "root: what it says" "$(cat "$work/root.out" "$work/root.err")" \
  "setup: installing knockabout-test-never-installed"
grep -q "apt's chatter" "$work/root.apt.log" || fail "root: apt's output is not in its log"

# A group adds its packages; only the missing ones are asked for. As a user, through sudo.
run user FAKE_UID=1000 -- extra
expect_eq "user: status" "$(cat "$work/user.rc")" 0
expect_eq "user: apt calls" "$(cat "$work/user.record")" \
  "sudo apt-get update -q
apt-get update -q
sudo apt-get install -y -q --no-install-recommends knockabout-test-never-installed knockabout-test-extra-absent
apt-get install -y -q --no-install-recommends knockabout-test-never-installed knockabout-test-extra-absent"

# apt fails: its output is shown, with one line that says so, and the status says it too.
run fails APT_FAILS=1 --
[ "$(cat "$work/fails.rc")" != 0 ] || fail "fails: a failed apt-get install ended in status 0"
grep -q "E: Unable to locate package" "$work/fails.err" || fail "fails: apt's error was not shown"
grep -q "^setup: apt-get could not install knockabout-test-never-installed" "$work/fails.err" ||
  fail "fails: no line saying the install failed: $(cat "$work/fails.err")"

# An unknown group is a usage error, before anything is asked of apt.
run unknown -- nosuchgroup
expect_eq "unknown group: status" "$(cat "$work/unknown.rc")" 2
expect_eq "unknown group: apt calls" "$(cat "$work/unknown.record")" ""

# Everything present: nothing said, nothing asked.
sed -i '/absent\|never-installed/d' "$work/project/scripts/packages.list"
run present --
expect_eq "all present: status" "$(cat "$work/present.rc")" 0
expect_eq "all present: output" "$(cat "$work/present.out" "$work/present.err")" ""
expect_eq "all present: apt calls" "$(cat "$work/present.record")" ""

if [ "$failures" -gt 0 ]; then
  echo "setup test: $failures failures" >&2
  exit 1
fi
echo "setup test: passed"
