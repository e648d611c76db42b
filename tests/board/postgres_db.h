// A fresh database on the throwaway PostgreSQL that scripts/board_postgres.sh starts, which it
// names in VORLIN_BOARD_POSTGRES (postgresql://user@127.0.0.1:port, no database). Without it, the
// tests that need one are skipped.
//
//   PostgresDatabase db;  if (!db.address()) GTEST_SKIP() << PostgresDatabase::absent;
#pragma once
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <pqxx/pqxx>
#include <string>

class PostgresDatabase {
public:
    static constexpr const char* absent =
        "no PostgreSQL to test against (scripts/board_postgres.sh starts one)";

    PostgresDatabase() {
        const char* server = std::getenv("VORLIN_BOARD_POSTGRES");
        if (!server || !*server) return;
        static std::atomic<int> made{0};
        server_ = server;
        name_ = "vorlin_test_" + std::to_string(getpid()) + "_" + std::to_string(made++);
        pqxx::connection c(server_ + "/postgres");
        pqxx::nontransaction n(c);
        n.exec("DROP DATABASE IF EXISTS " + name_);
        n.exec("CREATE DATABASE " + name_);
    }
    ~PostgresDatabase() {
        if (server_.empty()) return;
        try {
            pqxx::connection c(server_ + "/postgres");
            pqxx::nontransaction n(c);
            n.exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception&) {
            // Left for the throwaway server's end to take away.
        }
    }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    std::optional<std::string> address() const {
        if (server_.empty()) return std::nullopt;
        return server_ + "/" + name_;
    }

private:
    std::string server_, name_;
};
