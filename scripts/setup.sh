#!/usr/bin/env bash
# Installs the Debian packages the game builds against, when any is missing, and configures
# the build. Safe to run again: it only installs what is not there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev
          libvorbis-dev libwebp-dev  # the sounds as Ogg Vorbis, the atlas pages as WebP
          nlohmann-json3-dev libgtest-dev libbenchmark-dev
          fonts-league-spartan fonts-quicksand clang-format
          desktop-file-utils appstream  # the install test validates the desktop files
          clang libclang-rt-14-dev      # the fuzz targets: clang with libFuzzer
          ccache lld                    # a quicker rebuild: a compiler cache, a faster linker
          libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev  # the world board server
          postgresql                    # its tests start a throwaway database of their own
          xvfb xdotool x11-utils openbox imagemagick)  # the real-window tests: a virtual screen, a mouse, a window manager
scripts/apt_install.sh "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
