// The text of a JSON document whose strings may hold whatever bytes a file gave (settings.ini,
// the save): JSON is UTF-8, so what is not becomes U+FFFD instead of an exception that would
// end the game.
//
//   out << json_text(line) << '\n';
#pragma once
#include <string>

#include <nlohmann/json.hpp>

inline std::string json_text(const nlohmann::json& doc, int indent = -1) {
    return doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}
