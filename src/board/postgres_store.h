// The boards in PostgreSQL, which several servers share. A lost connection is made again on the
// next request; meanwhile requests are answered 503.
#pragma once
#include <memory>
#include <string>

#include "board/store.h"

std::unique_ptr<Store> open_postgres_store(const std::string& address, std::string& error);
