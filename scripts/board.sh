#!/usr/bin/env bash
# Sets up, builds and starts a world board on 127.0.0.1:8380, its boards in a SQLite file in a
# data folder (BOARD_DATA, default board-data/ here). Other options go to the server as they are:
#
#   scripts/board.sh
#   BOARD_DATA=/srv/vorlin scripts/board.sh --port 9000 --cors-origin http://127.0.0.1:8000
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --build build -j"$(nproc)" --target vorlin-board
data=${BOARD_DATA:-board-data}
mkdir -p "$data"
exec build/vorlin-board --listen 127.0.0.1 --db "sqlite:$data/board.db" "$@"
