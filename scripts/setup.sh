#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.list that are missing (through sudo when not
# root), in one line that names them; prints nothing when all are present. Extra groups of that
# list by name, for the scripts that need them: fuzz (clang and its libFuzzer runtime, for
# scripts/fuzz.sh) and format (clang-format, for scripts/format_check.sh).
set -euo pipefail
here=$(dirname "$0")
. "$here/lib.sh"

packages=()
declare -A group_of=()
while read -r line; do
  line=${line%%#*}
  case "$line" in
    *:*) group_of[${line%%:*}]=${line#*:} ;;
    *) read -ra words <<<"$line"; packages+=("${words[@]}") ;;
  esac
done <"$here/packages.list"
for group in "$@"; do
  if [ -z "${group_of[$group]+set}" ]; then
    echo "setup.sh: unknown group '$group' (there are: ${!group_of[*]})" >&2
    exit 2
  fi
  read -ra words <<<"${group_of[$group]}"
  packages+=("${words[@]}")
done
need_packages setup "${packages[@]}"
