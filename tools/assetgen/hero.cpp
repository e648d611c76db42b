#include <cmath>

#include "makers.h"

namespace ag {

namespace {

constexpr Vec hero_centre{56, 56};
constexpr double hero_radius = 52;
const Rgba shaft_purple = rgb(48, 16, 48);  // the colour the paint canvas clears to

void hero_body(Canvas& c) {
    // Lit from the top left: the tint keeps this shading, so the body reads as a ball.
    c.fill(circle(hero_centre, hero_radius), radial({42, 36}, 84, white(), grey(0.7)));
    c.fill(arc(hero_centre, hero_radius - 9, 0.45, 2.2, 8), grey(0.6, 0.25));  // bounce shadow
    c.fill(ellipse({38, 28}, {20, 11}), radial({38, 26}, 21, white(0.85), white(0)));
    c.fill(ring(hero_centre, hero_radius - 1.75, 3.5), grey(0.58));
}

// The ghost of the best run: the hero and a plain eye, faint already in the picture, so the
// game draws it at full opacity, which a software renderer blends many times faster.
void hero_ghost(Canvas& c) {
    c.fill(circle(hero_centre, hero_radius), radial({42, 36}, 84, white(0.3), grey(0.75, 0.22)));
    c.fill(ring(hero_centre, hero_radius - 1.75, 3.5), grey(0.8, 0.35));
    c.fill(circle(hero_centre, 30), white(0.4));
    c.fill(circle(hero_centre, 14), rgb(110, 150, 215, 0.5));
    c.fill(circle(hero_centre, 7), rgb(20, 16, 40, 0.55));
    c.fill(circle({51, 51}, 3.5), white(0.7));
}

// A faint ring around the hero that shows where a press starts an aim.
void touch_circle(Canvas& c) {
    constexpr Vec centre{64, 64};
    Canvas glow(128, 128);
    glow.fill(ring(centre, 56, 6), white());
    c.fill(blur(glow.alpha(), 3), {0, 0}, solid(white()), 0.35);
    c.fill(ring(centre, 56, 3), white(0.45));
}

// Grey 128 is "no bend"; darker towards the rim bends harder, like a lens.
void distort_map(Canvas& c) {
    constexpr Vec centre{36, 36};
    c.fill(circle(centre, 35.5), [=](Vec p) {
        const double t = std::min(1.0, length(p - centre) / 35.5);
        return grey((128 - 88 * t * t) / 255.0);
    });
}

// In the menu the hero shows a play sign instead of its eye.
void play_sign(Canvas& c) {
    c.fill(circle(hero_centre, 38), white(0.9));
    c.fill(circle(hero_centre, 34), radial({50, 46}, 44, rgb(70, 30, 70), shaft_purple));
    c.fill(rounded(polygon({{47, 39}, {47, 73}, {74, 56}}), 4), white());
}

}  // namespace

void make_hero(Output& out) {
    out.sprite("s_hero", 112, 112, hero_centre, hero_body);
    out.sprite("s_hero_ghost", 112, 112, hero_centre, hero_ghost);
    out.sprite("s_touch_circle", 128, 128, {64, 64}, touch_circle);
    out.sprite("s_skin_distort", 72, 72, {36, 36}, distort_map);
    out.sprite("s_skin_hero_play", 112, 112, hero_centre, play_sign);
}

}  // namespace ag
