#!/usr/bin/env bash
# Builds the browser version into build-web/site/ (page, script, module, packaged assets).
#
# The toolchain is Debian's emscripten. Its ports download sources from outside, so every
# library the game links is built here from Debian's source packages of the versions the desktop
# build uses, into build-web/prefix/. A library is rebuilt only when its version changes (a
# stamp file per library names the version it was built from).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WEB=$ROOT/build-web
PREFIX=$WEB/prefix
SOURCES=$WEB/sources
JOBS=$(nproc)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "web: installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
mapfile -t WEB_PACKAGES < <(grep -v '^#' scripts/packages.d/web.txt | awk 'NF {print $1}')
need_packages "${WEB_PACKAGES[@]}"
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules, which a
# node from elsewhere does not search by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcc keeps what it builds of its own libraries next to the build, not in /usr.
export EM_CACHE=$WEB/emcache
if [ ! -d "$EM_CACHE/sysroot" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

# Source packages come from the same mirror as the binary ones: add deb-src lines once.
SRC_LIST=/etc/apt/sources.list.d/crostic-web-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n '/^Types:/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/'
    echo
  done | $SUDO tee "$SRC_LIST" >/dev/null
  $SUDO apt-get update -qq
fi

# The version of a source package the desktop build links: that of the installed binary package.
installed_version() { dpkg-query -W -f='${Version}' "$1"; }

# Unpacks source package $1 at version $2 into $SOURCES/$1/src and prints that folder. When the
# mirror no longer carries that exact version, the newest one it has of the source is taken
# instead, and the build says so.
fetch_source() {
  local name=$1 version=$2 home=$SOURCES/$1
  if [ ! -f "$home/wanted" ] || [ "$(cat "$home/wanted")" != "$version" ] || [ ! -d "$home/src" ]; then
    rm -rf "$home"
    mkdir -p "$home"
    local tried=("$version") got=""
    mapfile -t -O 1 tried < <(apt-cache showsrc "$name" | awk '/^Version:/ {print $2}' | sort -rV)
    for v in "${tried[@]}"; do
      if (cd "$home" && apt-get source -qq --download-only "$name=$v" >/dev/null 2>&1); then
        got=$v
        break
      fi
      rm -f "$home"/*
    done
    [ -n "$got" ] || { echo "web: no source package for $name" >&2; exit 1; }
    [ "$got" = "$version" ] || echo "web: $name $version has no source on the mirror; using $got" >&2
    dpkg-source --no-check -x "$home/${name}_${got#*:}.dsc" "$home/src" >/dev/null
    echo "$version" >"$home/wanted"
  fi
  echo "$home/src"
}

# Runs the build function $3 for library $1 from source package $2 unless its stamp is current.
STAMPS=$PREFIX/stamps
build_library() {
  local lib=$1 package=$2 step=$3 binary=$4 version dir
  version=$(installed_version "$binary")
  # The stamp names the version and the recipe, so a changed recipe rebuilds too.
  local stamp
  stamp="$version $(declare -f "$step" | sha256sum | cut -c1-12)"
  if [ -f "$STAMPS/$lib" ] && [ "$(cat "$STAMPS/$lib")" = "$stamp" ]; then
    return
  fi
  dir=$(fetch_source "$package" "$version")
  echo "web: building $lib from $(basename "$dir")"
  local started=$SECONDS
  rm -rf "$WEB/deps/$lib"
  mkdir -p "$WEB/deps/$lib" "$STAMPS"
  local status=0
  set +e
  (set -e; "$step" "$dir" "$WEB/deps/$lib") >"$WEB/deps/$lib.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -40 "$WEB/deps/$lib.log" >&2
    echo "web: $lib failed to build (log: $WEB/deps/$lib.log)" >&2
    exit 1
  fi
  echo "$stamp" >"$STAMPS/$lib"
  echo "web: $lib built in $((SECONDS - started)) s"
}

CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)
CFLAGS_WEB="-O2"

build_sdl2() {
  emcmake cmake -S "$1" -B "$2" "${CMAKE_COMMON[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  cmake --build "$2" -j "$JOBS"
  cmake --install "$2"
}

# With zlib from the prefix, not the copy FreeType would bundle (the game links zlib already).
build_freetype() {
  emcmake cmake -S "$1" -B "$2" "${CMAKE_COMMON[@]}" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$PREFIX" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$2" -j "$JOBS"
  cmake --install "$2"
}

# HarfBuzz ships a one-file build of its core; the game needs nothing else of it.
build_harfbuzz() {
  em++ $CFLAGS_WEB -std=c++11 -fno-exceptions -fno-rtti -c "$1/src/harfbuzz.cc" -o "$2/harfbuzz.o"
  emar rcs "$2/libharfbuzz.a" "$2/harfbuzz.o"
  mkdir -p "$PREFIX/include/harfbuzz" "$PREFIX/lib"
  cp "$1"/src/hb.h "$1"/src/hb-*.h "$PREFIX/include/harfbuzz/"
  cp "$2/libharfbuzz.a" "$PREFIX/lib/"
}

# FriBidi's tables come generated in its source: a host configure writes its two config headers,
# then its library's files are compiled as they are.
build_fribidi() {
  (cd "$2" && "$1/configure" --disable-shared >/dev/null)
  local objects=()
  for c in "$1"/lib/*.c; do
    emcc $CFLAGS_WEB -DHAVE_CONFIG_H -DFRIBIDI_LIB_STATIC -I"$2" -I"$2/lib" -I"$1/lib" -c "$c" \
      -o "$2/$(basename "$c" .c).o"
    objects+=("$2/$(basename "$c" .c).o")
  done
  emar rcs "$2/libfribidi.a" "${objects[@]}"
  mkdir -p "$PREFIX/include/fribidi" "$PREFIX/lib"
  cp "$1"/lib/fribidi*.h "$2/lib/fribidi-config.h" "$PREFIX/include/fribidi/"
  cp "$2/libfribidi.a" "$PREFIX/lib/"
}

# zlib (the analytics batches are gzip-compressed): its library files as they are.
build_zlib() {
  local objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc $CFLAGS_WEB -DHAVE_UNISTD_H -c "$1/$c.c" -o "$2/$c.o"
    objects+=("$2/$c.o")
  done
  emar rcs "$2/libz.a" "${objects[@]}"
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  cp "$1/zlib.h" "$1/zconf.h" "$PREFIX/include/"
  cp "$2/libz.a" "$PREFIX/lib/"
}

# SQLite is compiled as its one-file amalgamation, made by its own build tools on the host. WAL
# stays in: the analytics outbox uses it (one page, so its index lives in one mapping); the
# preference store uses a rollback journal in the browser.
build_sqlite() {
  (cd "$2" && "$1/configure" --disable-tcl >/dev/null && make sqlite3.c sqlite3.h)
  emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$2/sqlite3.c" -o "$2/sqlite3.o"
  emar rcs "$2/libsqlite3.a" "$2/sqlite3.o"
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  cp "$2/sqlite3.h" "$1/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null || cp "$2/sqlite3.h" "$PREFIX/include/"
  cp "$2/libsqlite3.a" "$PREFIX/lib/"
}

# Only libcrypto, without the parts the game never calls (network, engines, old ciphers).
build_openssl() {
  cp -a "$1/." "$2/"
  (cd "$2" && emconfigure ./Configure linux-generic32 --prefix="$PREFIX" no-asm no-threads \
    no-shared no-dso no-engine no-sock no-tests no-ui-console no-afalgeng no-async \
    no-ssl no-tls no-dtls no-comp no-deprecated no-legacy no-des no-md4 no-rc2 no-rc4 no-idea \
    no-camellia no-seed no-bf no-cast no-whirlpool no-sm2 no-sm3 no-sm4 no-aria no-siphash \
    no-srp no-ocsp no-cms no-ts no-ct no-rfc3779 no-scrypt no-mdc2 no-rmd160 no-blake2 \
    no-chacha no-poly1305 no-ocb no-gost no-cmac no-dh no-dsa no-ec no-ecdh no-ecdsa \
    CFLAGS="$CFLAGS_WEB" && sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
    emmake make -j "$JOBS" build_generated && emmake make -j "$JOBS" libcrypto.a)
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  cp -r "$2/include/openssl" "$PREFIX/include/"
  cp "$2/libcrypto.a" "$PREFIX/lib/"
}

build_sdl2_image() {
  emcmake cmake -S "$1" -B "$2" "${CMAKE_COMMON[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
  cmake --build "$2" -j "$JOBS"
  cmake --install "$2"
}

# Sound effects are WAV, the music Ogg Vorbis (decoded by the stb decoder in the source).
build_sdl2_mixer() {
  emcmake cmake -S "$1" -B "$2" "${CMAKE_COMMON[@]}" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_AIFF=OFF -DSDL2MIXER_VOC=OFF
  cmake --build "$2" -j "$JOBS"
  cmake --install "$2"
}

prefix_started=$SECONDS
build_library zlib zlib build_zlib zlib1g-dev
build_library sdl2 libsdl2 build_sdl2 libsdl2-dev
build_library freetype freetype build_freetype libfreetype-dev
build_library harfbuzz harfbuzz build_harfbuzz libharfbuzz-dev
build_library fribidi fribidi build_fribidi libfribidi-dev
build_library sqlite sqlite3 build_sqlite libsqlite3-dev
build_library openssl openssl build_openssl libssl-dev
build_library sdl2_image libsdl2-image build_sdl2_image libsdl2-image-dev
build_library sdl2_mixer libsdl2-mixer build_sdl2_mixer libsdl2-mixer-dev
echo "web: dependency prefix ready in $((SECONDS - prefix_started)) s"
# The header-only libraries are used as the desktop build has them.
for h in nlohmann fmt spdlog; do
  if [ ! -d "$PREFIX/include/$h" ] || [ "/usr/include/$h" -nt "$PREFIX/include/$h" ]; then
    rm -rf "${PREFIX:?}/include/$h"
    mkdir -p "$PREFIX/include"
    cp -r "/usr/include/$h" "$PREFIX/include/"
  fi
done

# What the game reads at run time, as the source tree lays it out: every asset folder but the
# fonts, of which only the weights the game draws with; the two content tables; the settings.
ASSETS=$WEB/assets
# The sounds are made by the desktop build's sound tool.
if ! ls assets/sounds/*.wav assets/sounds/*.ogg >/dev/null 2>&1; then
  bash scripts/build.sh >/dev/null
fi
rm -rf "$ASSETS"
mkdir -p "$ASSETS/assets/fonts" "$ASSETS/content" "$ASSETS/config"
for dir in assets/*/; do
  [ "$dir" = assets/fonts/ ] || cp -r "$dir" "$ASSETS/assets/"
done
# A sound the game streams from Ogg needs no WAV beside it (the game skips that one).
for ogg in "$ASSETS"/assets/sounds/*.ogg; do
  [ -f "$ogg" ] && rm -f "${ogg%.ogg}.wav"
done
for weight in Regular Medium SemiBold Bold ExtraBold Black; do
  if [ -f "assets/fonts/Vazirmatn-UI-FD-$weight.ttf" ]; then
    cp "assets/fonts/Vazirmatn-UI-FD-$weight.ttf" "$ASSETS/assets/fonts/"
  else
    # Without the pinned font the desktop falls back to the system's Noto; the page brings it.
    find /usr/share/fonts -name "NotoSansArabicUI-$weight.ttf" -exec cp {} "$ASSETS/assets/fonts/" \;
  fi
done
# The weight with Latin digits that a saved picture's name is told in (its digits as they are).
if [ -f assets/fonts/Vazirmatn-UI-Medium.ttf ]; then
  cp assets/fonts/Vazirmatn-UI-Medium.ttf "$ASSETS/assets/fonts/"
fi
cp -r content/resources "$ASSETS/content/"
cp config/settings.json "$ASSETS/config/"

# The game itself.
GAME=$WEB/game
if [ ! -f "$GAME/CMakeCache.txt" ] || [ ! -f "$GAME/build.ninja" ]; then
  emcmake cmake -S . -B "$GAME" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROSTIC_TESTS=OFF \
    -DCROSTIC_WEB_PREFIX="$PREFIX" -DCROSTIC_WEB_ASSETS="$ASSETS" >/dev/null
fi
# The packaged files are an input the build cannot see: the module is linked afresh each time.
rm -f "$GAME/crostic.js"
cmake --build "$GAME" -j "$JOBS"

# The site: the page and its parts, named by content so that a new build is a new cache.
SITE=$WEB/site
rm -rf "$SITE"
mkdir -p "$SITE/icons"
cp "$GAME/crostic.js" "$GAME/crostic.wasm" "$GAME/crostic.data" "$SITE/"
cp web/index.html web/page.css web/page.js web/manifest.webmanifest web/sw.js "$SITE/"
cp assets/icons/emblem.svg "$SITE/icons/icon.svg"
# The home-screen icons: the emblem on the page's night blue, drawn to PNG at the sizes the
# manifest names. "any" is a rounded tile; "maskable" fills the square and keeps the emblem in
# the middle 70%, inside the circle any launcher's mask leaves; the Apple icon is the full square
# (the system rounds it).
emblem_tile() {  # emblem_tile CORNER_RADIUS EMBLEM_SCALE (of a 150 unit square)
  local offset
  offset=$(awk -v s="$2" 'BEGIN {printf "%.2f", 75 * (1 - s)}')
  printf '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 150 150" width="150" height="150">'
  printf '<rect width="150" height="150" rx="%s" fill="#0d1730"/>' "$1"
  printf '<g transform="translate(%s %s) scale(%s)">' "$offset" "$offset" "$2"
  sed -e 's/^<svg[^>]*>//' -e 's|</svg>[[:space:]]*$||' assets/icons/emblem.svg
  printf '</g></svg>\n'
}
emblem_tile 30 0.86 >"$WEB/icon-any.svg"
emblem_tile 0 0.7 >"$WEB/icon-maskable.svg"
for px in 192 512; do
  rsvg-convert -w "$px" -h "$px" "$WEB/icon-any.svg" -o "$SITE/icons/icon-$px.png"
  rsvg-convert -w "$px" -h "$px" "$WEB/icon-maskable.svg" -o "$SITE/icons/icon-maskable-$px.png"
done
rsvg-convert -w 180 -h 180 "$WEB/icon-maskable.svg" -o "$SITE/icons/apple-touch-icon.png"
version=$(cat "$SITE"/crostic.* "$SITE"/index.html "$SITE"/page.* "$SITE"/manifest.webmanifest "$SITE"/icons/* |
  sha256sum | cut -c1-16)
sed -i "s/@VERSION@/$version/" "$SITE/sw.js"
echo "web: site ready in $SITE (version $version)"
