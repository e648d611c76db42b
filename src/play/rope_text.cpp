/*
 * Hook ids go out as compact JSON and come back through a parse that reports malformed text
 * without an exception.
 */
#include "play/rope_text.h"

#include <nlohmann/json.hpp>

std::string rope_ids_to_text(const std::vector<eng::Id>& ids) { return nlohmann::json(ids).dump(); }

std::vector<eng::Id> rope_ids_from_text(const std::string& text) {
    std::vector<eng::Id> ids;
    const nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
    if (!entries.is_array()) return ids;
    // From [5, -1, "x", 7] only 5 and 7 are kept.
    for (const nlohmann::json& id : entries)
        if (id.is_number_unsigned()) ids.push_back(id.get<eng::Id>());
    return ids;
}
