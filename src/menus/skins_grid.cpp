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
    if (!cells.is_array()) return std::nullopt;
    // Whatever cells there are keep what they say: a grid cut short or grown by another version
    // or an edit must not take the player's skins away. Cells it lacks are a new player's.
    SkinGrid grid = skins_default();
    const std::size_t stored_cells = std::min(cells.size(), grid.size());
    for (std::size_t k = 0; k < stored_cells; ++k) {
        const nlohmann::json& cell = cells[k];
        if (!cell.is_number_integer()) continue;  // says nothing: as a new player's
        // Read wide, so that a huge number is simply no skin rather than one that wrapped.
        const std::int64_t stored = cell.get<std::int64_t>();
        grid[k] = stored >= 0 && stored < skin_count ? static_cast<int>(k) : skin_locked;
    }
    return grid;
}

std::string skins_to_text(const SkinGrid& grid) { return nlohmann::json(grid).dump(); }

int skins_owned(const SkinGrid& grid) {
    return static_cast<int>(
        std::count_if(grid.begin(), grid.end(), [](int cell) { return cell != skin_locked; }));
}
