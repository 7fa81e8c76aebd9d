#!/usr/bin/env bash
# Checks that every C++ file the repository tracks is laid out as .clang-format says, with
# Debian 12's clang-format (14): another major version lays some lines out otherwise, so a
# different one is not trusted and the check says so. Prints each file and line that differs;
# `scripts/format_check.sh --fix` rewrites them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

fix=no
case "${1:-}" in
  "") ;;
  --fix) fix=yes ;;
  *) echo "format_check.sh: unknown option '$1' (--fix rewrites the files)" >&2; exit 2 ;;
esac

./scripts/setup.sh format >&2 || true
tool=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'version 14\.'; then
    tool=$candidate
    break
  fi
done
[ -n "$tool" ] || stage_skipped format "clang-format 14 (Debian 12's clang-format) is not here and could not be installed"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$fix" = yes ]; then
  "$tool" -i "${files[@]}"
  exit 0
fi
"$tool" --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files laid out as .clang-format says" >&2
