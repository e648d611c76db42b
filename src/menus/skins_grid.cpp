#include "menus/skins_grid.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

SkinGrid skins_default() {
    SkinGrid grid;
    grid.fill(skin_locked);
    grid[skin_index(0, 0)] = skin_index(0, 0);
    return grid;
}

std::optional<SkinGrid> skins_from_text(const std::string& text) {
    const nlohmann::json cells = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!cells.is_array() || cells.size() != skin_count) return std::nullopt;
    SkinGrid grid;
    for (int k = 0; k < skin_count; ++k) {
        const nlohmann::json& cell = cells[static_cast<std::size_t>(k)];
        if (!cell.is_number_integer()) return std::nullopt;
        // Read wide, so that a huge number is simply no skin rather than one that wrapped.
        const std::int64_t stored = cell.get<std::int64_t>();
        grid[static_cast<std::size_t>(k)] = stored >= 0 && stored < skin_count ? k : skin_locked;
    }
    return grid;
}

std::string skins_to_text(const SkinGrid& grid) { return nlohmann::json(grid).dump(); }

int skins_owned(const SkinGrid& grid) {
    return static_cast<int>(
        std::count_if(grid.begin(), grid.end(), [](int cell) { return cell != skin_locked; }));
}
