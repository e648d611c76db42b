// The skins shop's two invisible helpers: only their sizes matter. The active zone is drawn
// 6 wide and 3.5 high from its top-left corner, so 64 × 64 covers the view's width and the
// three rows of cells; a tap is a 64-pixel probe, about one body across, and never reaches
// two cell centres 80 pixels apart.
#include "makers.h"

namespace ag {

void make_shop_areas(Output& out) {
    out.sprite("s_active_shope_zone", 64, 64, {0, 0}, [](Canvas&) {});
    out.sprite("s_click_shop", 64, 64, {32, 32}, [](Canvas&) {});
}

}  // namespace ag
