#!/usr/bin/env bash
# Builds the game for the browser: a static site in build-web/site/ (index.html, the .js, the
# .wasm, the font, the manifest and the service worker) that any web server can serve.
#
# Everything comes from Debian: emscripten from its packages, and SDL2, SDL2_ttf, SDL2_mixer,
# FreeType and Box2D from Debian's own source packages, fetched through an apt source list of
# our own (the system's apt sources are not changed) and built once into build-web/deps/.
# --deps-only stops after the libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-web
deps=$out/deps
prefix=$deps/prefix
jobs=${KA_JOBS:-$(nproc)}
. scripts/lib.sh

need_packages web emscripten dpkg-dev cmake python3 fonts-dejavu-core fonts-bebas-neue fonttools librsvg2-bin
# Debian's emscripten finds its JavaScript tools (acorn) only through Node's shared folder.
export NODE_PATH=/usr/share/nodejs

# ---- Debian's sources, through a source list of our own ----
apt_dir=$deps/apt
fetch() {  # fetch PACKAGE: unpacks Debian's source package under $deps/src/PACKAGE
  local pkg=$1 dest=$deps/src/$1
  [ -f "$dest/.unpacked" ] && return 0
  if [ ! -f "$apt_dir/.updated" ]; then
    mkdir -p "$apt_dir/lists/partial"
    echo "deb-src http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
    apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
      -o Dir::State::Lists="$apt_dir/lists" update >&2
    touch "$apt_dir/.updated"
  fi
  rm -rf "$dest" && mkdir -p "$dest"
  (cd "$dest" && apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
     -o Dir::State::Lists="$apt_dir/lists" source "$pkg" >&2)
  touch "$dest/.unpacked"
}
srcdir() { find "$deps/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

# ---- The libraries, each built once ----
build_lib() {  # build_lib NAME SOURCE_DIR CMAKE_ARGS...
  local name=$1 src=$2
  shift 2
  [ -f "$deps/.built-$name" ] && return 0
  echo "web: building $name" >&2
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
  touch "$deps/.built-$name"
}

for p in libsdl2 box2d freetype libsdl2-ttf libsdl2-mixer; do fetch "$p"; done
build_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
build_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# FreeType with the drivers of the game's two fonts only (TrueType and CFF) and no list of Adobe's
# glyph names: the font formats nobody here loads were a tenth of the site's download.
ft_src=$(srcdir freetype)
sed -i -E '/(t1_driver|t1cid_driver|pfr_driver|t42_driver|winfnt_driver|pcf_driver|bdf_driver|sdf_renderer|svg_renderer)_class/d' \
  "$ft_src/include/freetype/config/ftmodule.h"
sed -i 's|^#define FT_CONFIG_OPTION_ADOBE_GLYPH_LIST|/* #undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST */|' \
  "$ft_src/include/freetype/config/ftoption.h"
build_lib freetype-fonts "$ft_src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
build_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON
# The game makes all of its sound and hands SDL_mixer raw samples: no file format is needed.
build_lib sdl2-mixer-raw "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_INSTALL=ON
[ "${1:-}" = "--deps-only" ] && exit 0

# ---- The game ----
# -O2 and a link for size: a phone downloads every byte (-O3 is a fifth larger), and -Os took the
# game's work a frame up by half.
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Oz" -DKA_WEB=ON -DKA_TESTS=OFF -DKA_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$out/game" -j "$jobs" --target knockabout
rm -rf "$out/site"
mkdir -p "$out/site"
cp "$out/game/knockabout.js" "$out/game/knockabout.wasm" "$out/game/knockabout.data" "$out/site/"
cp web/index.html web/manifest.webmanifest web/icon.svg "$out/site/"
# The home-screen icons, drawn from the game's icon: plain ones at 192 and 512; a maskable one whose
# art sits inside the middle 80% on a full square of its colour, as a phone may cut it to a circle;
# and Apple's 180, full-bleed too (iOS rounds the corners itself).
art=$(sed -e '1d' -e '$d' web/icon.svg)
printf '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><rect width="512" height="512" fill="#1d3557"/>%s\n%s\n%s</svg>\n' \
  '<g transform="translate(51.2 51.2) scale(0.8)">' "$art" '</g>' > "$out/icon-full.svg"
rsvg-convert -w 192 -h 192 web/icon.svg -o "$out/site/icon-192.png"
rsvg-convert -w 512 -h 512 web/icon.svg -o "$out/site/icon-512.png"
rsvg-convert -w 512 -h 512 "$out/icon-full.svg" -o "$out/site/icon-maskable-512.png"
rsvg-convert -w 180 -h 180 "$out/icon-full.svg" -o "$out/site/apple-touch-icon.png"
# A new build is a new offline cache: the service worker's cache is named after the game's files.
version=$(cat "$out/site/knockabout.wasm" "$out/site/knockabout.js" "$out/site/knockabout.data" web/index.html \
  web/manifest.webmanifest "$out"/site/*.png | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/service-worker.js > "$out/site/service-worker.js"
echo "web: site in $out/site" >&2
