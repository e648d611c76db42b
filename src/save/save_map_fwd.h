// The save map's type by name alone, for headers that pass it along without reading it; the
// files that read or write one include save/save_map.h.
#pragma once
#include <nlohmann/json_fwd.hpp>

using SaveMap = nlohmann::ordered_json;
