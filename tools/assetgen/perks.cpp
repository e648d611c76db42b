// Perk pickups: a round badge and a glyph that says what the perk does. White and grey, since
// the HUD tints the running perk's icon; only the rainbow keeps its colours.
#include "makers.h"

namespace ag {

namespace {

constexpr Vec centre{32, 32};
const Rgba glyph_shadow = grey(0.25, 0.45);

void badge(Canvas& c) {
    c.fill(circle(centre, 30), grey(1, 0.16));
    c.fill(ring(centre, 28, 3.5), radial({24, 20}, 50, white(), grey(0.7)));
}

// Glyphs get a soft offset shadow so they stay readable on light tints.
void glyph(Canvas& c, const Shape& s) {
    Canvas shadow(64, 64);
    shadow.fill(s, white());
    c.fill(blur(shadow.alpha(), 1), {1, 2}, solid(glyph_shadow));
    c.fill(s, linear({0, 14}, white(), {0, 50}, grey(0.82)));
}

Shape plus(Vec at, double arm, double width) {
    return unite(capsule(at - Vec{arm, 0}, at + Vec{arm, 0}, width),
                 capsule(at - Vec{0, arm}, at + Vec{0, arm}, width));
}

// A little fish hook beside the sign: one rope more or less.
Shape small_hook(Vec at) {
    return unite(unite(ring(at + Vec{0, -14}, 3, 2.2), capsule(at + Vec{0, -11}, at + Vec{0, 6}, 1.9)),
                 unite(arc(at + Vec{-5, 6}, 5, 0, pi, 3.8),
                       capsule(at + Vec{-10, 6}, at + Vec{-10, 1}, 1.9)));
}

void extra(Canvas& c) {
    badge(c);
    glyph(c, unite(plus({22, 32}, 8, 3.2), small_hook({44, 33})));
}

void minus(Canvas& c) {
    badge(c);
    glyph(c, unite(capsule({14, 32}, {30, 32}, 3.2), small_hook({44, 33})));
}

void colourless(Canvas& c) {
    badge(c);
    // A drop with a slash: colour drains away.
    const Shape drop = rounded(unite(circle({32, 38}, 12), polygon({{32, 11}, {43.4, 34}, {20.6, 34}})), 0.5);
    glyph(c, subtract(drop, capsule({16, 50}, {48, 18}, 3.5)));
    c.fill(capsule({17, 49}, {47, 19}, 1.6), white());
}

void fast(Canvas& c) {
    badge(c);
    glyph(c, rounded(polygon({{36, 10}, {20, 35}, {31, 35}, {27, 54}, {44, 27}, {33, 27}}), 1));
}

void jump(Canvas& c) {
    badge(c);
    glyph(c,
          unite(rounded(polygon({{32, 12}, {47, 30}, {17, 30}}), 1.5), rounded_rect({32, 38}, {6, 12}, 2)));
}

void colour_dance(Canvas& c) {
    badge(c);
    const Rgba bands[] = {rgb(240, 70, 80), rgb(250, 160, 50), rgb(250, 225, 70), rgb(90, 200, 110),
                          rgb(70, 150, 240)};
    constexpr Vec middle{32, 42};
    for (int i = 0; i < 5; ++i) c.fill(arc(middle, 20 - i * 3.6, pi, 2 * pi, 3.9), bands[i]);
    c.fill(ellipse({18, 44}, {7, 4}), white());
    c.fill(ellipse({46, 44}, {7, 4}), white());
}

}  // namespace

void make_perks(Output& out) {
    out.sprite("s_perk_extra", 64, 64, centre, extra);
    out.sprite("s_perk_minus", 64, 64, centre, minus);
    out.sprite("s_perk_colourless", 64, 64, centre, colourless);
    out.sprite("s_perk_fast", 64, 64, centre, fast);
    out.sprite("s_perk_jump", 64, 64, centre, jump);
    out.sprite("s_perk_colourdance", 64, 64, centre, colour_dance);
}

}  // namespace ag
