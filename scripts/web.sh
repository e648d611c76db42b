#!/usr/bin/env bash
# Builds the web game into build-web/site/, the folder to publish (the files cmake/web.cmake
# lists, and nothing else), from the same sources: installs Emscripten and the tools it needs
# when missing, builds the static WebAssembly libraries once into a cache outside the clone
# (keyed by what they are built from, so a later run skips them), draws the assets with the
# native build, then links.
# Open it with any local web server, e.g.: python3 -m http.server -d build-web/site 8000
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# The libraries come from Debian's source packages, which need a deb-src line.
sources=/etc/apt/sources.list.d/vorlin-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    "${sudo_cmd[@]}" tee "$sources" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi
scripts/apt_install.sh emscripten dpkg-dev

# Debian's emcc finds its JavaScript tools here (its system libraries come prebuilt).
export NODE_PATH=/usr/share/nodejs
# emcc runs its compiler through the compiler cache, when it is installed, as the native builds do.
if command -v ccache >/dev/null; then export EM_COMPILER_WRAPPER=ccache; fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vorlin-web
mkdir -p "$cache"

read -ra libraries <<<"$(scripts/web_deps.sh --packages)"
key=$({
  emcc --version | head -n1
  cat scripts/web_deps.sh
  for p in "${libraries[@]}"; do apt-cache showsrc --only-source "$p" | grep -m1 '^Version:'; done
} | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ ! -f "$prefix/.complete" ]; then
  echo "Building the WebAssembly libraries into $prefix (once)"
  find "$cache" -maxdepth 1 -name 'prefix-*' -exec rm -rf {} +
  rm -rf "$cache/sources"
  scripts/web_deps.sh "$prefix" "$cache/sources" "$jobs"
  rm -rf "$cache/sources"
  touch "$prefix/.complete"
fi

# The asset generator is a native tool: its output is the same for every platform.
cmake -S . -B build >/dev/null
cmake --build build --target vorlin_assets -j"$jobs"

# A build folder configured against another prefix would go on finding that one's libraries.
if [ "$(cat build-web/.libraries 2>/dev/null)" != "$prefix" ]; then rm -rf build-web; fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVORLIN_TESTS=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DVORLIN_ASSET_DIR="$PWD/build/assets" >/dev/null
echo "$prefix" > build-web/.libraries
cmake --build build-web -j"$jobs"
echo "The web game is in build-web/site/ (index.html)"
