#include "makers.h"

namespace ag {

void make_backdrops(Output& out) {
    out.sprite("b_main_back", 384, 512, {0, 0}, [](Canvas& c) {
        c.fill(rounded_rect({192, 256}, {192, 256}, 0), rgb(40, 20, 60));
    });
    out.sprite("b_side_classic", 40, 440, {0, 0}, [](Canvas& c) {
        c.fill(polygon({{20, 100}, {30, 110}, {20, 120}, {10, 110}}), white(0.3));
    });
    out.sprite("b_side_time", 40, 440, {0, 0}, [](Canvas& c) {
        c.fill(rounded_rect({20, 110}, {14, 3}, 3), white(0.3));
    });
}

}  // namespace ag
