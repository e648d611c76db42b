#include "board/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>

#include "board/board_sql.h"

namespace {

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One prepared statement, reset after each use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) != SQLITE_OK)
            throw StoreUnavailable(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Positions count from 1, while number() and text() count columns from 0. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the caller's string need not outlive the call.
    Statement& bind(int at, const std::string& text) {
        check(sqlite3_bind_text(s_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int at, long long n) {
        check(sqlite3_bind_int64(s_, at, n));
        return *this;
    }
    // True while there is a row.
    bool step() {
        const int r = sqlite3_step(s_);
        if (r == SQLITE_ROW) return true;
        // Anything but a row or the end is an error, a busy database included, so false means only
        // that the statement has finished.
        if (r != SQLITE_DONE)
            throw StoreUnavailable(std::string("the database refused: ") + sqlite3_errmsg(db_));
        return false;
    }
    long long number(int column) const { return sqlite3_column_int64(s_, column); }
    std::string text(int column) const {
        // The text is fetched before its byte count, since sqlite3_column_text may convert the
        // value and change its length. A NULL column reads as an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, column))) : std::string();
    }
    void reset() {
        // The result is ignored because sqlite3_reset repeats the error of the last step, which
        // step() has already thrown.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }

private:
    void check(int r) const {
        if (r != SQLITE_OK) throw StoreUnavailable(std::string("cannot bind: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// Resets a statement however its use ends.
struct Using {
    explicit Using(Statement& s) : s(s) {}
    ~Using() { s.reset(); }
    Statement& s;
};

void run_plain(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "unknown";
        sqlite3_free(message);
        throw StoreUnavailable(why);
    }
}

class SqliteStore final : public Store {
public:
    // Owns db only once construction succeeds: if a statement fails to prepare, the destructor
    // doesn't run and the caller still has to close the handle.
    explicit SqliteStore(sqlite3* db)
        : db_(db),
          begin_(db, "BEGIN IMMEDIATE"),
          commit_(db, "COMMIT"),
          insert_run_(db, board_sql::insert_run),
          run_of_hash_(db, board_sql::run_of_hash),
          keep_best_(db, board_sql::keep_best),
          best_of_(db, board_sql::best_of),
          scoring_more_(db, board_sql::scoring_more),
          entries_(db, board_sql::entries),
          top_(db, board_sql::top),
          around_(db, board_sql::around) {}
    // close_v2 waits for the statements, which the members' own destructors finalize next.
    ~SqliteStore() override { sqlite3_close_v2(db_); }

    Standing post(const VerifiedRun& run) override {
        std::lock_guard lock(mutex_);
        try {
            return post_locked(run);
        } catch (...) {
            // Autocommit is off only while a transaction is open, so the rollback is skipped when
            // BEGIN itself failed or SQLite has already rolled back. Unwinding has reset the
            // statements by now.
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    BoardPage page(const std::string& board, int limit, const std::optional<std::string>& around) override {
        std::lock_guard lock(mutex_);
        BoardPage page;
        page.of = count(board);
        {
            Using u(top_);
            top_.bind(1, board).bind(2, static_cast<long long>(limit));
            while (top_.step()) page.top.push_back({0, top_.text(0), static_cast<int>(top_.number(1))});
        }
        // Assumes rows come highest score first. Equal scores share a rank and the next one skips:
        // 9, 7, 7, 5 rank 1, 2, 2, 4.
        for (std::size_t i = 0; i < page.top.size(); ++i)
            page.top[i].rank = i > 0 && page.top[i].score == page.top[i - 1].score ? page.top[i - 1].rank
                                                                                   : static_cast<long>(i) + 1;
        if (!around) return page;
        {
            Using u(around_);
            around_.bind(1, board).bind(2, *around).bind(3, static_cast<long long>(neighbours_each_side));
            while (around_.step())
                page.around.push_back({0, around_.text(0), static_cast<int>(around_.number(1))});
        }
        for (BoardEntry& e : page.around) {
            // These rows can start anywhere on the board, so position says nothing about rank.
            e.rank = rank_of(board, e.score);
            if (e.player == *around) page.you = e;
        }
        return page;
    }

    bool healthy() override { return true; }

private:
    Standing post_locked(const VerifiedRun& run) {
        {
            // BEGIN IMMEDIATE takes the write lock at once, so any wait for another writer happens
            // here and not halfway through the transaction.
            Using u(begin_);
            begin_.step();
        }
        Standing s;
        std::string board = run.board, player = run.player;
        {
            Using u(insert_run_);
            insert_run_.bind(1, run.hash)
                .bind(2, run.board)
                .bind(3, run.player)
                .bind(4, run.score)
                .bind(5, now_ms());
            insert_run_.step();
            // Must be read before the next write on this connection, as it counts the rows changed
            // by the latest one.
            s.counted = sqlite3_changes(db_) == 1;
        }
        if (s.counted) {
            Using u(keep_best_);
            keep_best_.bind(1, run.board).bind(2, run.player).bind(3, run.score).bind(4, now_ms());
            keep_best_.step();
        } else {
            // The same run again stands where it was kept, for whoever posted it first.
            Using u(run_of_hash_);
            run_of_hash_.bind(1, run.hash);
            if (run_of_hash_.step()) {
                board = run_of_hash_.text(0);
                player = run_of_hash_.text(1);
            }
        }
        {
            Using u(best_of_);
            best_of_.bind(1, board).bind(2, player);
            if (best_of_.step()) s.best = static_cast<int>(best_of_.number(0));
        }
        s.rank = rank_of(board, s.best);
        s.of = count(board);
        // A failed commit throws out of here, so post never returns a standing for a run that
        // wasn't kept.
        Using u(commit_);
        commit_.step();
        return s;
    }

    // The caller holds mutex_, which isn't recursive, so this must not lock it. With scores 9, 7,
    // 7 one entry beats a seven, and both sevens rank 1 + 1 = 2.
    long rank_of(const std::string& board, int score) {
        Using u(scoring_more_);
        scoring_more_.bind(1, board).bind(2, static_cast<long long>(score));
        scoring_more_.step();
        return static_cast<long>(scoring_more_.number(0)) + 1;
    }
    long count(const std::string& board) {
        Using u(entries_);
        entries_.bind(1, board);
        entries_.step();
        return static_cast<long>(entries_.number(0));
    }

    sqlite3* db_;
    // Guards the shared statements, and keeps the connection's transaction and change count to one
    // caller at a time.
    std::mutex mutex_;
    Statement begin_, commit_, insert_run_, run_of_hash_, keep_best_, best_of_, scoring_more_, entries_, top_,
        around_;
};

}  // namespace

std::unique_ptr<Store> open_sqlite_store(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open
        // usually still leaves a handle to close, and closing null does nothing.
        error = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close_v2(db);
        return nullptr;
    }
    try {
        // WAL, and a sync at every commit: a run answered 201 survives the process and the machine.
        run_plain(db, "PRAGMA journal_mode=WAL");
        run_plain(db, "PRAGMA synchronous=FULL");
        // Waits up to five seconds for another connection's lock before a step fails as busy.
        sqlite3_busy_timeout(db, 5000);
        for (const char* sql : board_sql::schema) run_plain(db, sql);
        return std::make_unique<SqliteStore>(db);
    } catch (const StoreUnavailable& e) {
        error = path + ": " + e.what();
        sqlite3_close_v2(db);
        return nullptr;
    }
}
