#!/usr/bin/env bash
# Builds the Debian package into build-package/ (knockabout_VERSION_ARCH.deb) and runs lintian on
# it. Installs what it needs first, as every script here does.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
dir=build-package
# Compiled and linked as Debian builds its own packages: dpkg-buildflags with all of its hardening
# (stack protector, fortify, full RELRO and bind-now; PIE is the compiler's default). The flags go
# in as cache values, not through the environment, which CMake reads only on a folder's first
# configure. CMake has no variable for the preprocessor's flags, so CPPFLAGS join the compile
# flags; the module is a MODULE target and takes its own linker flags.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all${DEB_BUILD_MAINT_OPTIONS:+ $DEB_BUILD_MAINT_OPTIONS}"
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKA_TESTS=OFF -DKA_BENCH=OFF -DKA_WERROR=ON \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$dir" -j "${KA_JOBS:-$(nproc)}" >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; exit 1; }
(cd "$dir" && rm -f knockabout_*.deb && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
desktop-file-validate "$dir/packaging/knockabout.desktop"
appstreamcli validate --no-net --pedantic "$dir"/packaging/*.metainfo.xml
deb=$(ls "$dir"/knockabout_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Depends
# Errors fail the build, and so does any binary that lintian finds built without the hardening
# above (its hardening tags are mostly informational, hence -I); the rest is printed for the record.
lintian -I --tag-display-limit 0 --suppress-tags-from-file packaging/lintian-accepted "$deb" | tee "$dir/lintian.txt"
if grep -q '^E:' "$dir/lintian.txt"; then
  echo "package: lintian reports errors" >&2
  exit 1
fi
if grep -q '^[EWI]: [^ ]* hardening-' "$dir/lintian.txt"; then
  echo "package: lintian finds binaries built without hardening" >&2
  exit 1
fi
