#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a player would, checks that the installed
# game starts from the menu entry's command and from a shell, saves to the XDG folder, and that
# removing the package leaves nothing behind. Needs root or sudo; without either it says so and
# is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "package test: skipped (it installs a package: needs root or sudo)"
    exit 0
  fi
  sudo_cmd=(sudo -n)
fi
./scripts/package.sh
deb=$(realpath build-package/knockabout_*.deb)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
trap '"${sudo_cmd[@]}" apt-get remove -y -qq knockabout >/dev/null 2>&1 || true' EXIT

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

"${sudo_cmd[@]}" apt-get remove -y -qq knockabout >/dev/null
trap - EXIT
left=$(dpkg -L knockabout 2>/dev/null | while read -r f; do [ -f "$f" ] && echo "$f"; done || true)
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e /usr/games/knockabout ] || fail "the binary is still installed"
rm -rf "$home"
echo "package test: installed, ran from the menu entry's command, saved to the XDG folder, removed cleanly"
