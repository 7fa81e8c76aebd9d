#!/usr/bin/env bash
# Proves the README's two commands on a new machine: a minimal Debian 12 root (debootstrap
# --variant=minbase, with git and ca-certificates only), into a fresh copy of which the project is
# cloned and, as root there, `./scripts/play.sh --headless --frames 60` and then
# `./scripts/test.sh --quick` are run. The root is kept as a tarball in build-new-machine/, so a
# later run starts in seconds; each run unpacks a copy of it and removes that copy at the end, its
# mounts undone however the run ends.
#
# It clones what is committed (HEAD), as a newcomer would get it. It needs root (for debootstrap,
# the mounts and chroot) and says so and stops without failing otherwise. The mirror is the one
# this machine's own apt sources name for bookworm.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
. scripts/lib.sh

[ -z "${KA_NEW_MACHINE:-}" ] || stage_skipped "new machine" "this is the new machine already"
[ "$(id -u)" -eq 0 ] || stage_skipped "new machine" "it makes a Debian root and chroots into it: needs root"
need_packages "new machine" debootstrap ||
  stage_skipped "new machine" "debootstrap is not here and could not be installed"

# The first bookworm archive of this machine's apt sources (one-line and deb822 forms alike).
mirror() {
  {
    cat /etc/apt/sources.list 2>/dev/null || true
    find /etc/apt/sources.list.d -maxdepth 1 -name '*.list' -exec cat {} + 2>/dev/null || true
  } | awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while ($i !~ /\]$/) i++; if ($2 ~ /^\[/) i++;
                          if ($(i + 1) == "bookworm") { print $i; exit } }'
  find /etc/apt/sources.list.d -maxdepth 1 -name '*.sources' -exec cat {} + 2>/dev/null |
    awk 'BEGIN { RS = ""; FS = "\n" }
         { deb = 0; uri = ""; suite = 0
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^Types:.*[[:space:]]deb([[:space:]]|$)/) deb = 1
             if ($i ~ /^URIs:/) { split($i, w, /[[:space:]]+/); uri = w[2] }
             if ($i ~ /^Suites:.*[[:space:]]bookworm([[:space:]]|$)/) suite = 1
           }
           if (deb && suite && uri != "") { print uri; exit } }'
}
archive=$(mirror | head -1)
[ -n "$archive" ] || stage_skipped "new machine" "this machine's apt sources name no bookworm archive"

out=$root/build-new-machine
base=$out/bookworm-minbase.tar.gz
mkdir -p "$out"
machine=
mounts=()
# Undo the mounts, innermost first, and only then remove the copy: a mount still in place would
# have rm reach into this machine's /dev or /proc.
clean_up() {
  local i p
  # What still runs inside (a run stopped half-way) goes first: it would hold the mounts.
  if [ -n "$machine" ]; then
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$machine" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    sleep 0.2
  fi
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
  done
  [ -n "$machine" ] && [ -d "$machine" ] || return 0
  if grep -qF " $machine/" /proc/self/mounts; then
    echo "new machine: $machine still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$machine"
  fi
}
trap clean_up EXIT
trap 'exit 130' INT TERM HUP

started=$SECONDS
if [ ! -f "$base" ]; then
  echo "new machine: making a Debian 12 minbase root from $archive (once; kept in $base)" >&2
  machine=$(mktemp -d "$out/debootstrap.XXXXXX")
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$machine" "$archive" \
    >"$out/debootstrap.log" 2>&1 || { cat "$out/debootstrap.log" >&2; exit 1; }
  tar -C "$machine" -czf "$base.part" . && mv "$base.part" "$base"
  rm -rf --one-file-system "$machine"
fi
# The root, the packages the project installs in it and its plain build.
need_space "new machine" 3 "$out"
machine=$(mktemp -d "$out/machine.XXXXXX")
tar -C "$machine" -xzf "$base"
made=$((SECONDS - started))

mount_in() {  # mount_in TARGET MOUNT-ARGS...: mounts and remembers it for clean_up
  local target=$machine/$1
  shift
  mount "$@" "$target"
  mounts+=("$target")
}
mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev --bind /dev
mount_in dev/pts -t devpts devpts
mount_in dev/shm -t tmpfs tmpfs
mount_in tmp -t tmpfs tmpfs
cp /etc/resolv.conf "$machine/etc/resolv.conf"

git clone -q --no-hardlinks "$root" "$machine/root/knockabout"
# In the background and waited for, so that a signal stops the run at once, not when the command
# inside is done.
in_machine() {
  chroot "$machine" /usr/bin/env -i HOME=/root LANG=C.UTF-8 KA_NEW_MACHINE=1 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    /bin/bash -c 'cd /root/knockabout && "$@"' bash "$@" </dev/null &
  wait $!
}

t=$SECONDS
echo "new machine: ./scripts/play.sh --headless --frames 60" >&2
in_machine ./scripts/play.sh --headless --frames 60 || {
  rc=$?
  echo "new machine: ./scripts/play.sh --headless --frames 60 failed (exit $rc) on a new Debian 12" >&2
  exit 1
}
play=$((SECONDS - t))
t=$SECONDS
echo "new machine: ./scripts/test.sh --quick" >&2
in_machine ./scripts/test.sh --quick || {
  rc=$?
  echo "new machine: ./scripts/test.sh --quick failed (exit $rc) on a new Debian 12" >&2
  exit 1
}
tests=$((SECONDS - t))
echo "new machine: the README's two commands passed on a new Debian 12 minbase root" \
  "(root ready in $made s; play.sh with its set-up $play s; test.sh --quick $tests s)"
