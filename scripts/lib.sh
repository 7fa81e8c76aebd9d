# The scripts' shared steps. Sourced, never run: `. "$(dirname "$0")/lib.sh"`.

# as_root COMMAND...: runs it as root, through sudo when this user is not root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "$1 needs root, and this user is not root and has no sudo" >&2
    return 1
  fi
}

# need_packages WHO PACKAGE...: installs the Debian packages of the list that are not installed,
# saying which in one line; prints nothing and asks apt for nothing when all are there. apt's own
# output goes to a log that is shown only when apt fails. WHO names the script in what it says.
need_packages() {
  local who=$1
  shift
  # One query for all of them (a second start of the game waits on it). dpkg-query fails when any
  # named package was never installed, which on a new machine is most of them: that is an answer,
  # not an error.
  local installed
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true)
  local missing=() p
  for p in "$@"; do
    grep -qxF "$p install ok installed" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "$who: installing ${missing[*]}" >&2
  # In the project's build folder (the scripts run from the project's top), not a shared /tmp.
  local log=${KA_APT_LOG:-$PWD/build/apt.log}
  mkdir -p "$(dirname "$log")"
  export DEBIAN_FRONTEND=noninteractive
  {
    echo "# $(date -u +%FT%TZ) $who: apt-get install ${missing[*]}"
    # A failed update leaves the lists apt had, which may well be enough.
    as_root apt-get update -q || echo "# apt-get update failed; installing from the lists at hand"
  } >"$log" 2>&1
  if ! as_root apt-get install -y -q --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "$who: apt-get could not install ${missing[*]} (its output above, kept in $log)" >&2
    return 1
  fi
}

# stage_skipped WHO REASON: a stage that cannot run here says why in one line and stops without
# failing; under scripts/test.sh (KA_STAGE_NOTE names a file) the reason also goes into its table.
stage_skipped() {
  echo "$1: skipped, $2" >&2
  [ -z "${KA_STAGE_NOTE:-}" ] || printf '%s\n' "$2" >"$KA_STAGE_NOTE"
  exit 0
}

# need_space WHO GIB [DIR]: fails, saying so in one line, when the disk under DIR (the current
# folder by default) has less than GIB GiB free. A build that runs out of disk half-way fails
# with a compiler's "No space left on device" deep in its output, after minutes; this says it at
# the start, with what is free and how much the step takes.
need_space() {
  local who=$1 gib=$2 dir=${3:-.}
  local free_kib
  free_kib=$(df -Pk "$dir" 2>/dev/null | awk 'NR == 2 { print $4 }')
  [ -n "$free_kib" ] || return 0  # no df answer: let the step find out for itself
  if [ "$free_kib" -lt $((gib * 1024 * 1024)) ]; then
    echo "$who: needs about $gib GiB free on the disk of $(cd "$dir" && pwd -P), and it has" \
      "$((free_kib / 1024)) MiB: free some space (old build-* folders, /tmp) and run it again" >&2
    return 1
  fi
}
