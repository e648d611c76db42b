// The game state as one JSON object, for --dump-state, tests and replay checks. Keep field
// names stable; add freely.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/runtime.h"

nlohmann::json dump_state(eng::Runtime& rt);
