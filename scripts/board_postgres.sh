#!/usr/bin/env bash
# Runs the board's PostgreSQL tests against a throwaway PostgreSQL of Debian's own: initdb in a
# temporary folder, as an unprivileged user (nobody, when this runs as root), on a private port
# of 127.0.0.1 with its socket in that folder; stopped and removed at the end. Where PostgreSQL
# cannot start, says so and skips them: the SQLite tests run in the main test run either way.
#
#   scripts/board_postgres.sh [BUILD_DIR]      # default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tests=$build/vorlin_tests_board
if [ ! -x "$tests" ]; then
  echo "board_postgres: $tests is not built (the board's packages are missing): skipped"
  exit 0
fi
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "board_postgres: PostgreSQL is not installed: its tests are skipped"
  exit 0
fi

work=$(mktemp -d /tmp/vorlin-pg-XXXXXX)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
chmod 700 "$work"
pg_ctl() { (cd "$work" && "${as_user[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/log" "$@"); }
stop() {
  pg_ctl stop -m immediate >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

# A private port: a few random ones, in case one is taken.
started=no
if (cd "$work" && "${as_user[@]}" "$bin/initdb" -D "$work/data" -U vorlin -A trust >"$work/initdb.log" 2>&1); then
  for _ in 1 2 3 4 5; do
    port=$(( 20000 + RANDOM % 20000 ))
    if pg_ctl -w -o "-p $port -k $work -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null 2>&1; then
      started=yes
      break
    fi
  done
fi
if [ "$started" != yes ]; then
  echo "board_postgres: PostgreSQL could not start here: its tests are skipped"
  tail -n 5 "$work/initdb.log" "$work/log" 2>/dev/null || true
  exit 0
fi

# The test that stops and starts the database under load does it through this: ctl.sh stop|start.
cat >"$work/ctl.sh" <<CTL
#!/bin/sh
cd "$work" && exec ${as_user[*]} "$bin/pg_ctl" -D "$work/data" -l "$work/log" -w -m fast \
  -o "-p $port -k $work -c listen_addresses=127.0.0.1 -c fsync=off" "\$1"
CTL
chmod 755 "$work/ctl.sh"

export VORLIN_BOARD_POSTGRES="postgresql://vorlin@127.0.0.1:$port" VORLIN_BOARD_POSTGRES_CTL="$work/ctl.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
"$tests" --gtest_filter='*postgresql*:*Postgres*'
