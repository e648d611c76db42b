// The things hooks weld to, and the hook and rope themselves. All white and grey: the game
// tints them, and the shading survives the tint.
#include <cmath>
#include <vector>

#include "makers.h"

namespace ag {

namespace {

void colour_block(Canvas& c) {
    constexpr Vec centre{64, 64};
    const Shape body = rounded_rect(centre, {58, 58}, 22);
    c.fill(body, linear({0, 6}, white(), {0, 122}, grey(0.72)));
    c.fill(rounded_rect(centre + Vec{-4, -3}, {48, 48}, 16), radial({48, 44}, 80, white(), grey(0.86)));
    // The facing side (+x): a bright edge and a notch, so a turned block shows its drift.
    c.fill(intersect(body, half_plane({110, 64}, {-1, 0})), white());
    c.fill(rounded_rect({104, 64}, {3.5, 16}, 3.5), grey(0.58));
    c.fill(outline(rounded_rect(centre, {58, 58}, 22), 2), grey(0.56));  // crisp against the shaft
}

void wall(Canvas& c) {
    // Square ends: wall pieces stack into one unbroken line.
    c.fill(intersect(half_plane({2, 0}, {-1, 0}), half_plane({26, 0}, {1, 0})),
           linear({2, 0}, white(), {26, 0}, grey(0.88)));
}

void spike_block(Canvas& c) {
    constexpr Vec centre{64, 64};
    constexpr int spikes = 12;
    c.fill(rounded(star(centre, 58, 40, spikes, 0), 2.5), linear({0, 0}, grey(0.95), {0, 128}, grey(0.6)));
    for (int i = 0; i < spikes; ++i) {
        const double a = i * 2 * pi / spikes;
        c.fill(capsule(centre + polar(42, a), centre + polar(53, a), 1.2), white(0.8));
    }
    c.fill(circle(centre, 38), grey(0.35));
    c.fill(circle(centre, 33), radial({56, 54}, 48, grey(0.7), grey(0.45)));
    // A warning mark in the middle: danger even when tinted.
    c.fill(rounded(polygon({{64, 40}, {86, 80}, {42, 80}}), 3), white());
    c.fill(capsule({64, 52}, {64, 66}, 3), grey(0.3));
    c.fill(circle({64, 73}, 3.2), grey(0.3));
}

void temp_block(Canvas& c) {
    constexpr Vec centre{64, 32};
    const Shape body = rounded_rect(centre, {60, 28}, 20);
    c.fill(body, linear({0, 4}, white(), {0, 60}, grey(0.72)));
    c.fill(rounded_rect(centre, {52, 20}, 14), radial({50, 22}, 70, white(), grey(0.84)));
    // Chevrons both ways: this one moves.
    for (const double side : {-1.0, 1.0}) {
        const double x = 64 + side * 30;
        c.fill(polyline({{x - side * 6, 22}, {x + side * 4, 32}, {x - side * 6, 42}}, 3), grey(0.55));
    }
    c.fill(circle(centre, 5), grey(0.55));
    c.fill(outline(rounded_rect(centre, {60, 28}, 20), 1.5), grey(0.55));
}

// A three-pronged grappling claw around a hub; bold, since it is shown at under a third.
void hook(Canvas& c) {
    constexpr Vec centre{28, 28};
    for (int i = 0; i < 3; ++i) {
        const double a = -pi / 2 + i * 2 * pi / 3;
        const std::vector<Vec> prong{centre + polar(10, a), centre + polar(21, a),
                                     centre + polar(21, a) + polar(8, a + 2.3)};
        c.fill(polyline(prong, 5), grey(0.72));
        c.fill(polyline(prong, 3.5), white());
    }
    c.fill(circle(centre, 14), grey(0.72));
    c.fill(circle(centre, 12.5), radial({24, 23}, 16, white(), grey(0.88)));
    c.fill(ring(centre, 5, 3), grey(0.62));
}

// One pixel of rope, drawn stretched along it; the profile gives it a round look.
void rope(Canvas& c) {
    c.fill(rounded_rect({0.5, 4}, {4, 3.3}, 0), [](Vec p) {
        const double t = std::abs(p.y - 4) / 3.3;
        return grey(1 - 0.2 * t * t);
    });
}

}  // namespace

void make_blocks(Output& out) {
    out.sprite("s_block_colour", 128, 128, {64, 64}, colour_block);
    out.sprite("s_block", 28, 1024, {14, 512}, wall);
    out.sprite("s_spike_block", 128, 128, {64, 64}, spike_block);
    out.sprite("s_temp_block", 128, 64, {64, 32}, temp_block);
    out.sprite("s_hook", 56, 56, {28, 28}, hook);
    out.sprite("s_hook_line", 1, 8, {0, 4}, rope);
}

}  // namespace ag
