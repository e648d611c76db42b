// The boards in one SQLite file, in WAL mode, every post committed and synced before its answer.
#pragma once
#include <memory>
#include <string>

#include "board/store.h"

std::unique_ptr<Store> open_sqlite_store(const std::string& path, std::string& error);
