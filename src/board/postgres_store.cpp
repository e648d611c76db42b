/*
 * Keeps runs and boards in PostgreSQL over a single connection that requests take in turn. post,
 * page and healthy hand their work to with_connection, which locks the mutex, has connection()
 * open a session if there is none, and turns database failures into StoreUnavailable. A new
 * session first makes the tables, then prepares the statements that post and page call by name.
 * Prepared statements belong to their session, so they are prepared again after each reconnect.
 */
#include "board/postgres_store.h"

#include <chrono>
#include <mutex>
#include <pqxx/pqxx>
#include <type_traits>

#include "board/board_sql.h"

namespace {

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// PostgreSQL numbers its parameters $N where SQLite writes ?N.
std::string dollar_parameters(std::string sql) {
    // Every question mark changes, so "?1" becomes "$1"; the shared SQL must hold none in a
    // literal or an operator.
    for (char& c : sql)
        if (c == '?') c = '$';
    return sql;
}

// Any number the servers agree on: it names the lock held while one makes the tables.
constexpr long long schema_lock = 0x766f726c696eLL;  // "vorlin"

struct Prepared {
    const char* name;
    const char* sql;
};
constexpr Prepared statements[] = {
    {"insert_run", board_sql::insert_run},
    {"run_of_hash", board_sql::run_of_hash},
    {"keep_best", board_sql::keep_best},
    {"best_of", board_sql::best_of},
    {"scoring_more", board_sql::scoring_more},
    {"entries", board_sql::entries},
    {"top", board_sql::top},
    {"around", board_sql::around},
};

class PostgresStore final : public Store {
public:
    explicit PostgresStore(std::string address) : address_(std::move(address)) {}

    // Throws what the first connection met, so that a wrong address stops the start.
    void connect_now() {
        std::lock_guard lock(mutex_);
        connection();
    }

    Standing post(const VerifiedRun& run) override {
        return with_connection([&](pqxx::connection& c) {
            // One transaction from insert to commit: if anything throws before the commit, w's
            // destructor rolls back the run and the best entry together.
            pqxx::work w(c);
            Standing s;
            std::string board = run.board, player = run.player;
            s.counted = w.exec_prepared("insert_run", run.hash, run.board, run.player, run.score, now_ms())
                            .affected_rows() == 1;
            if (s.counted) {
                w.exec_prepared("keep_best", run.board, run.player, run.score, now_ms());
            } else {
                // A repeat is answered for the board and player it was first kept under: if B
                // sends a run that A already posted, B gets A's standing.
                const pqxx::result first = w.exec_prepared("run_of_hash", run.hash);
                if (!first.empty()) {
                    board = first[0][0].as<std::string>();
                    player = first[0][1].as<std::string>();
                }
            }
            const pqxx::result best = w.exec_prepared("best_of", board, player);
            if (!best.empty()) s.best = best[0][0].as<int>();
            s.rank = w.exec_prepared("scoring_more", board, s.best)[0][0].as<long>() + 1;
            s.of = w.exec_prepared("entries", board)[0][0].as<long>();
            w.commit();
            return s;
        });
    }

    BoardPage page(const std::string& board, int limit, const std::optional<std::string>& around) override {
        return with_connection([&](pqxx::connection& c) {
            pqxx::read_transaction r(c);
            BoardPage page;
            page.of = r.exec_prepared("entries", board)[0][0].as<long>();
            for (const auto& row : r.exec_prepared("top", board, limit)) {
                // Relies on rows coming highest score first. Ties share a rank and the next score
                // skips ahead: 9, 7, 7, 5 rank 1, 2, 2, 4.
                const int score = row[1].as<int>();
                const long rank = !page.top.empty() && page.top.back().score == score
                                      ? page.top.back().rank
                                      : static_cast<long>(page.top.size()) + 1;
                page.top.push_back({rank, row[0].as<std::string>(), score});
            }
            if (!around) return page;
            for (const auto& row : r.exec_prepared("around", board, *around, neighbours_each_side)) {
                const int score = row[1].as<int>();
                // These rows can start partway down the board, so a rank can't be counted from
                // position and is queried. The outer result is already held in memory, which lets
                // another query run inside the loop.
                BoardEntry e{r.exec_prepared("scoring_more", board, score)[0][0].as<long>() + 1,
                             row[0].as<std::string>(), score};
                // Copied before the move below empties e.
                if (e.player == *around) page.you = e;
                page.around.push_back(std::move(e));
            }
            return page;
        });
    }

    bool healthy() override {
        try {
            // This also reconnects after a loss, since with_connection opens a session when there
            // is none.
            return with_connection([](pqxx::connection& c) {
                pqxx::nontransaction n(c);
                n.exec("SELECT 1");
                return true;
            });
        } catch (const StoreUnavailable&) {
            return false;
        }
    }

private:
    // Takes no lock itself, so the caller must hold mutex_.
    pqxx::connection& connection() {
        if (!connection_) {
            auto c = std::make_unique<pqxx::connection>(address_);
            {
                pqxx::work w(*c);
                // Servers starting together on a new database would race to make the same
                // tables, which PostgreSQL's IF NOT EXISTS does not guard: one at a time.
                w.exec("SELECT pg_advisory_xact_lock(" + std::to_string(schema_lock) + ")");
                for (const char* sql : board_sql::schema) w.exec(sql);
                w.commit();
            }
            for (const Prepared& p : statements) c->prepare(p.name, dollar_parameters(p.sql));
            // Stored only once the tables and statements are ready, so a failure above leaves
            // connection_ null and the next call starts over.
            connection_ = std::move(c);
        }
        return *connection_;
    }

    // The work on the one connection; any failure of the database drops it, to be made again by
    // the next request, and reads as StoreUnavailable.
    template <typename Work>
    std::invoke_result_t<Work&, pqxx::connection&> with_connection(Work work) {
        std::lock_guard lock(mutex_);
        try {
            return work(connection());
        } catch (const pqxx::failure& e) {
            connection_.reset();
            throw StoreUnavailable(e.what());
        } catch (const pqxx::usage_error& e) {
            // libpqxx derives usage_error from std::logic_error and not from failure, so it needs
            // its own handler.
            connection_.reset();
            throw StoreUnavailable(e.what());
        }
    }

    std::string address_;
    // Guards connection_ and is held through the whole of a request's work, as two threads must
    // not use one pqxx connection at once.
    std::mutex mutex_;
    std::unique_ptr<pqxx::connection> connection_;
};

}  // namespace

std::unique_ptr<Store> open_postgres_store(const std::string& address, std::string& error) {
    auto store = std::make_unique<PostgresStore>(address);
    try {
        store->connect_now();
    } catch (const std::exception& e) {
        error = std::string("the database: ") + e.what();
        return nullptr;
    }
    return store;
}
