/*
 * Picks the database by the address's prefix: "sqlite:board.db" passes on just "board.db", while a
 * PostgreSQL URL is passed on whole, since its scheme is part of it.
 */
#include "board/store.h"

#include "board/postgres_store.h"
#include "board/sqlite_store.h"

std::unique_ptr<Store> open_store(std::string_view address, std::string& error) {
    constexpr std::string_view sqlite = "sqlite:";
    if (address.starts_with(sqlite))
        return open_sqlite_store(std::string(address.substr(sqlite.size())), error);
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return open_postgres_store(std::string(address), error);
    error = "--db takes sqlite:PATH or postgresql://...";
    return nullptr;
}
