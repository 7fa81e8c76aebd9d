#!/usr/bin/env bash
# Builds the Debian package into build-package/ (knockabout_VERSION_ARCH.deb) and runs lintian on
# it. Installs what it needs first, as every script here does.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
dir=build-package
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKA_TESTS=OFF -DKA_BENCH=OFF -DKA_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; exit 1; }
(cd "$dir" && rm -f knockabout_*.deb && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
desktop-file-validate "$dir/packaging/knockabout.desktop"
appstreamcli validate --no-net --pedantic "$dir"/packaging/*.metainfo.xml
deb=$(ls "$dir"/knockabout_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Depends
# Errors fail the build; warnings are printed for the record.
lintian --tag-display-limit 0 --suppress-tags-from-file packaging/lintian-accepted "$deb" | tee "$dir/lintian.txt"
if grep -q '^E:' "$dir/lintian.txt"; then
  echo "package: lintian reports errors" >&2
  exit 1
fi
