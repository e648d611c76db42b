#include "makers.h"

namespace ag {

void make_blocks(Output& out) {
    out.sprite("s_block_colour", 128, 128, {64, 64}, [](Canvas& c) {
        c.fill(rounded_rect({64, 64}, {56, 56}, 18), grey(0.85));
    });
    out.sprite("s_block", 28, 1024, {14, 512}, [](Canvas& c) {
        c.fill(rounded_rect({14, 512}, {10, 508}, 10), white());
    });
    out.sprite("s_spike_block", 128, 128, {64, 64}, [](Canvas& c) {
        c.fill(star({64, 64}, 60, 40, 8, 0), grey(0.85));
    });
    out.sprite("s_temp_block", 128, 64, {64, 32}, [](Canvas& c) {
        c.fill(rounded_rect({64, 32}, {60, 28}, 14), grey(0.85));
    });
    out.sprite("s_hook", 56, 56, {28, 28}, [](Canvas& c) { c.fill(circle({28, 28}, 20), white()); });
    out.sprite("s_hook_line", 1, 8, {0, 4}, [](Canvas& c) {
        c.fill(rounded_rect({0.5, 4}, {2, 3}, 0), white());
    });
}

}  // namespace ag
