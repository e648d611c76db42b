#include "makers.h"

namespace ag {

void make_hud(Output& out) {
    out.sprite("s_pixel", 4, 4, {0, 0}, [](Canvas& c) {
        c.fill(rounded_rect({2, 2}, {3, 3}, 0), white());
    });
    out.sprite("s_int_indicator", 2, 40, 40, {20, 20}, [](Canvas& c, int frame) {
        if (frame == 0) c.fill(circle({20, 20}, 16), white());
        else c.fill(ring({20, 20}, 15, 3), white());
    });
    out.sprite("s_top_coin", 48, 48, {24, 24}, [](Canvas& c) {
        c.fill(circle({24, 24}, 22), rgb(255, 200, 60));
    });
    out.sprite("s_large_top_coin", 160, 160, {80, 80}, [](Canvas& c) {
        c.fill(circle({80, 80}, 76), rgb(255, 200, 60));
    });
    out.sprite("s_top_crown", 48, 32, {24, 16}, [](Canvas& c) {
        c.fill(polygon({{4, 28}, {4, 6}, {16, 16}, {24, 4}, {32, 16}, {44, 6}, {44, 28}}),
               rgb(255, 200, 60));
    });
    out.sprite("b_score_line", 700, 8, {0, 0}, [](Canvas& c) {
        c.fill(rounded_rect({350, 4}, {350, 1.5}, 0), white());
    });
    out.sprite("b_tut_score_line", 700, 8, {0, 0}, [](Canvas& c) {
        c.fill(rounded_rect({350, 4}, {350, 1.5}, 0), white(0.6));
    });
    out.sprite("b_top_line", 700, 8, {0, 0}, [](Canvas& c) {
        c.fill(rounded_rect({350, 4}, {350, 2}, 0), rgb(255, 200, 60));
    });
}

}  // namespace ag
