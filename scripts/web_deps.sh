#!/usr/bin/env bash
# web_deps.sh PREFIX SOURCE_DIR JOBS
# Builds the libraries the game links, as static WebAssembly libraries, from Debian's own source
# packages, and installs them into PREFIX where CMake's find_package(... CONFIG) finds them.
# scripts/web.sh calls it only when its cache of PREFIX does not match this recipe.
#   web_deps.sh --packages    names the source packages, for the cache key
set -euo pipefail
packages=(zlib libpng1.6 freetype libwebp libsdl2 libsdl2-ttf libsdl2-image box2d nlohmann-json3
  libogg libvorbis)
if [ "${1:-}" = --packages ]; then
  echo "${packages[@]}"
  exit 0
fi
prefix=$1 src=$2 jobs=$3
mkdir -p "$prefix" "$src"
cd "$src"

source_dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# Every source first, so that a package that cannot be fetched stops the build at once.
for package in "${packages[@]}"; do
  [ -n "$(source_dir "$package")" ] && continue
  apt-get source -qq --only-source "$package" >/dev/null 2>&1 || {
    echo "web_deps.sh: cannot fetch the source package $package (is there a deb-src line?)" >&2
    exit 1
  }
done

cmake_lib() {  # cmake_lib SOURCE_DIR [CMAKE OPTIONS...]
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$dir/build-web" -j"$jobs" >/dev/null
  cmake --install "$dir/build-web" >/dev/null
}

# zlib's CMake build wants a win32/ folder that Debian's tarball leaves out: use its configure.
zlib=$(source_dir zlib)
(cd "$zlib" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j"$jobs" install >/dev/null)

cmake_lib "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"

# On the zlib above: its own copy of zlib would clash with it in the link.
cmake_lib "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"

# Lossless WebP, the atlas pages' format: decoding only, without the SIMD paths that
# WebAssembly's compiler would have to emulate.
cmake_lib "$(source_dir libwebp)" -DWEBP_ENABLE_SIMD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
  -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
  -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF

cmake_lib "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

cmake_lib "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF

# PNG and WebP only, linked in (there is no loading of libraries at run time in a browser): the
# atlas pages are lossless WebP, and the game saves screenshots and share pictures as PNG.
cmake_lib "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cmake_lib "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

# Header only, but its CMake package must be found inside the WebAssembly prefix.
cmake_lib "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

# The music and sounds ship as Ogg Vorbis; the game only decodes (vorbisfile), the asset
# generator encodes natively.
# libogg's CMake cannot measure its integer types through emcc; WebAssembly's are the usual.
sizes=()
for type in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8; do
  sizes+=("-DHAVE_${type%%:*}_SIZE=TRUE" "-D${type%%:*}_SIZE=${type##*:}")
done
cmake_lib "$(source_dir libogg)" -DBUILD_TESTING=OFF -DINSTALL_DOCS=OFF "${sizes[@]}"
cmake_lib "$(source_dir libvorbis)"
