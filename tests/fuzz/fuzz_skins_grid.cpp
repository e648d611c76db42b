// The skins grid's text form, as the save map holds it: any text gives no grid or one whose
// cells are each locked or their own skin, and a grid written reads back as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "menus/skins_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto grid = skins_from_text(std::string(reinterpret_cast<const char*>(data), size));
    if (!grid) return 0;
    for (int k = 0; k < skin_count; ++k) {
        const int cell = (*grid)[static_cast<std::size_t>(k)];
        FUZZ_CHECK(cell == skin_locked || cell == k);
    }
    const auto back = skins_from_text(skins_to_text(*grid));
    FUZZ_CHECK(back && *back == *grid);
    return 0;
}
