#include "makers.h"

namespace ag {

namespace {

void explosion(Output& out, const std::string& name, int frames, int size) {
    const double half = size / 2.0;
    out.sprite(name, frames, size, size, {half, half}, [=](Canvas& c, int frame) {
        const double t = (frame + 1.0) / frames;
        c.fill(ring({half, half}, half * 0.9 * t, 6), white(1 - t));
    });
}

}  // namespace

void make_effects(Output& out) {
    out.sprite("s_particle", 4, 64, 64, {32, 32}, [](Canvas& c, int) {
        c.fill(circle({32, 32}, 24), white());
    });
    out.sprite("s_eff_slide", 24, 372, 24, {0, 12}, [](Canvas& c, int frame) {
        c.fill(capsule({6, 12}, {366, 12}, 4), white(1 - frame / 24.0));
    });
    explosion(out, "s_eff_explosion", 16, 256);
    explosion(out, "s_mini_explosion", 12, 400);
    explosion(out, "s_macro_explosion", 10, 512);
    out.sprite("s_decor_circles", 2, 256, 256, {128, 128}, [](Canvas& c, int) {
        c.fill(ring({128, 128}, 120, 2), white(0.2));
    });
    out.sprite("s_delete_line", 6, 16, 16, {8, 8}, [](Canvas& c, int) {
        c.fill(circle({8, 8}, 3), white());
    });
}

}  // namespace ag
