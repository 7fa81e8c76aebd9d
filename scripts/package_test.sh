#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a player would, checks that the installed
# game starts from the menu entry's command and from a shell, saves to the XDG folder, and that
# removing the package leaves nothing behind. Needs root or sudo; without either it says so and
# is skipped. Refuses to run where the game is installed already (it would remove that copy).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
  stage_skipped "package test" "it installs a package: needs root or sudo"
fi
# It installs the package and then removes it: over a copy of the game that this machine's owner
# installed, that would take theirs away.
if dpkg-query -W -f='${Status}' knockabout 2>/dev/null | grep -q "install ok installed"; then
  echo "package test: knockabout $(dpkg-query -W -f='${Version}' knockabout) is installed on this machine;" \
    "the test would install over it and then remove it. Remove it first (apt-get remove knockabout)." >&2
  exit 1
fi
./scripts/package.sh
deb=$(realpath build-package/knockabout_*.deb)
export DEBIAN_FRONTEND=noninteractive
as_root apt-get install -y -qq "$deb" >/dev/null
trap 'as_root apt-get remove -y -qq knockabout >/dev/null 2>&1 || true' EXIT

home=$(mktemp -d)
fail() { echo "package test: $*" >&2; exit 1; }
# From a shell, by name, as the desktop entry starts it: a user's PATH on Debian ends in /usr/games
# (root's has no games on it).
case ":$PATH:" in *:/usr/games:*) ;; *) PATH=$PATH:/usr/games ;; esac
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/knockabout.desktop)
[ "$(command -v "$exec_line")" = /usr/games/knockabout ] || fail "the menu entry's '$exec_line' is not the installed game"
HOME=$home XDG_DATA_HOME= knockabout --headless --frames 60 >/dev/null || fail "the installed game did not run"
HOME=$home XDG_DATA_HOME= knockabout --headless --players 1 --bot blue --mode crazy --seed 2 >/dev/null ||
  fail "a match did not run"
grep -q '^GamePlays	1$' "$home/.local/share/knockabout/store.txt" || fail "nothing saved in the XDG data folder"
# A picture needs the module and the font the package installs, and no font from fontconfig.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$home/fonts.conf"
HOME=$home FONTCONFIG_FILE=$home/fonts.conf knockabout --headless --frames 30 --screenshot "$home/shot.png" ||
  fail "the installed game could not draw a picture with its own font"
[ "$(knockabout --version)" = "knockabout $(dpkg-deb -f "$deb" Version)" ] || fail "--version is not the package's"
man -w knockabout >/dev/null || fail "no manual page"

# What the package put on the machine, read while it is there: after removal dpkg no longer knows.
installed_files=$(dpkg -L knockabout)
[ -n "$installed_files" ] || fail "dpkg lists no files of the installed package"
as_root apt-get remove -y -qq knockabout >/dev/null
trap - EXIT
left=$(while read -r f; do if [ -f "$f" ] || [ -L "$f" ]; then echo "$f"; fi; done <<<"$installed_files")
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e /usr/games/knockabout ] || fail "the binary is still installed"
rm -rf "$home"
echo "package test: installed, ran from the menu entry's command, saved to the XDG folder, removed cleanly"
