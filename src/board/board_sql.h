// The statements both stores prepare, written once with ?N parameters (PostgreSQL's $N).
// Entries are ordered by score, then the earlier entry first, then by player, so that every
// server lists a board the same way.
#pragma once

namespace board_sql {

inline constexpr const char* schema[] = {
    "CREATE TABLE IF NOT EXISTS runs (hash TEXT PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL, "
    "score INTEGER NOT NULL, posted_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS best (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "posted_at BIGINT NOT NULL, PRIMARY KEY (board, player))",
    "CREATE INDEX IF NOT EXISTS best_in_order ON best (board, score DESC, posted_at, player)",
};

inline constexpr const char* insert_run =
    "INSERT INTO runs (hash, board, player, score, posted_at) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (hash) DO NOTHING";
inline constexpr const char* run_of_hash = "SELECT board, player FROM runs WHERE hash = ?1";
inline constexpr const char* keep_best =
    "INSERT INTO best (board, player, score, posted_at) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, posted_at = excluded.posted_at "
    "WHERE excluded.score > best.score";
inline constexpr const char* best_of = "SELECT score FROM best WHERE board = ?1 AND player = ?2";
inline constexpr const char* scoring_more = "SELECT COUNT(*) FROM best WHERE board = ?1 AND score > ?2";
inline constexpr const char* entries = "SELECT COUNT(*) FROM best WHERE board = ?1";
inline constexpr const char* top =
    "SELECT player, score FROM best WHERE board = ?1 ORDER BY score DESC, posted_at, player LIMIT ?2";
inline constexpr const char* around =
    "WITH ranked AS (SELECT player, score, ROW_NUMBER() OVER (ORDER BY score DESC, posted_at, player) AS pos "
    "FROM best WHERE board = ?1), me AS (SELECT pos FROM ranked WHERE player = ?2) "
    "SELECT player, score FROM ranked, me WHERE ranked.pos BETWEEN me.pos - ?3 AND me.pos + ?3 "
    "ORDER BY ranked.pos";

}  // namespace board_sql
