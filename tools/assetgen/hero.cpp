#include "makers.h"

namespace ag {

namespace {

void hero_body(Canvas& c) {
    const Vec centre{56, 56};
    constexpr double radius = 52;
    // Lit from the top left: the tint keeps this shading, so the body reads as a ball.
    c.fill(circle(centre, radius), radial({44, 40}, 70, white(), grey(0.74)));
    c.fill(ellipse({40, 30}, {20, 12}), radial({40, 28}, 20, white(0.75), white(0)));
    c.fill(arc(centre, radius - 7, 0.35, 2.0, 5), grey(0.68, 0.35));  // a soft bounce shadow
    c.fill(ring(centre, radius - 1.5, 3), grey(0.62));
}

void touch_circle(Canvas& c) { c.fill(ring({64, 64}, 60, 4), white(0.15)); }

// Grey 128 is "no bend"; darker towards the rim bends harder.
void distort_map(Canvas& c) {
    c.fill(circle({36, 36}, 35), radial({36, 36}, 35, grey(128 / 255.0), grey(40 / 255.0)));
}

void play_glyph(Canvas& c) {
    constexpr double corner = 6;
    c.fill(rounded(polygon({{44, 32}, {44, 80}, {84, 56}}), corner), rgb(48, 16, 48));
}

}  // namespace

void make_hero(Output& out) {
    out.sprite("s_hero", 112, 112, {56, 56}, hero_body);
    out.sprite("s_touch_circle", 128, 128, {64, 64}, touch_circle);
    out.sprite("s_skin_distort", 72, 72, {36, 36}, distort_map);
    out.sprite("s_skin_hero_play", 112, 112, {56, 56}, play_glyph);
}

}  // namespace ag
