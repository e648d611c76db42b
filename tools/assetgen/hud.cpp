// The heads-up pieces and the height markers. The rope slots and the coin are tinted by the
// game, so they are white and grey; the crown and the best-score line keep their gold.
#include <cmath>

#include "makers.h"

namespace ag {

namespace {

const Rgba gold_light = rgb(255, 232, 120), gold = rgb(247, 196, 52), gold_dark = rgb(196, 132, 24);

void cover(Canvas& c) { c.fill(rounded_rect({2, 2}, {2.5, 2.5}, 0), white()); }

// Frame 0 is the empty slot, drawn over frame 1 (the filled one, tinted) to frame it.
void rope_slot(Canvas& c, int frame) {
    constexpr Vec centre{20, 20};
    if (frame == 0) {
        c.fill(ring(centre, 15.5, 3.5), white());
    } else {
        c.fill(circle(centre, 15), radial({16, 15}, 20, white(), grey(0.72)));
        c.fill(circle({15, 14}, 4), white(0.8));
    }
}

// A coin with a raised rim, an inner face and a shine; grey so the tint makes it gold.
void coin(Canvas& c) {
    constexpr double size = 48, r = size / 2;
    constexpr Vec centre{r, r};
    c.fill(circle(centre, r - 1), linear({0, 0}, white(), {0, size}, grey(0.62)));
    c.fill(circle(centre, r - 6), linear({0, 0}, grey(0.7), {0, size}, grey(0.95)));
    c.fill(circle(centre, r - 8), radial(centre - Vec{6, 7}, r * 1.4, white(), grey(0.82)));
    c.fill(rounded(star(centre, 9, 4, 5, -pi / 2), 1), grey(0.68));
    c.fill(arc(centre, r - 11, -2.7, -1.9, 2.2), white());
    c.fill(ring(centre, r - 1, 1.5), grey(0.5));
}

// The large coin on the award screen is shown untinted: real gold.
void gold_coin(Canvas& c) {
    constexpr double size = 160, r = size / 2;
    constexpr Vec centre{r, r};
    c.fill(circle(centre, r - 2), linear({0, 0}, gold_light, {0, size}, gold_dark));
    c.fill(circle(centre, r - 18), linear({0, 0}, gold_dark, {0, size}, gold_light));
    c.fill(circle(centre, r - 24), radial(centre - Vec{20, 24}, 120, gold_light, gold));
    c.fill(rounded(star(centre, 32, 14, 5, -pi / 2), 3), gold_dark);
    c.fill(rounded(star(centre - Vec{0, 2}, 30, 13, 5, -pi / 2), 3), gold_light);
    c.fill(arc(centre, r - 34, -2.7, -1.8, 7), white(0.85));
    c.fill(circle(centre + polar(r - 34, -1.5), 3.5), white(0.85));
    c.fill(ring(centre, r - 2, 3), gold_dark);
}

void crown(Canvas& c) {
    const Shape body =
        rounded(polygon({{6, 27}, {4, 8}, {15, 16}, {24, 3}, {33, 16}, {44, 8}, {42, 27}}), 1.5);
    c.fill(body, linear({0, 3}, gold_light, {0, 29}, gold_dark));
    c.fill(rounded_rect({24, 26}, {18, 3}, 1.5), gold_dark);
    for (const Vec tip : {Vec{4, 7}, Vec{24, 3}, Vec{44, 7}}) c.fill(circle(tip, 3), gold_light);
    c.fill(circle({24, 18}, 3.5), rgb(230, 60, 90));
    c.fill(circle({14, 20}, 2.3), rgb(70, 170, 240));
    c.fill(circle({34, 20}, 2.3), rgb(70, 170, 240));
    c.fill(circle({23, 17}, 1.1), white(0.9));
}

// The shop's page indicator: a faint track and a thumb the shop tints and slides along it.
void page_track(Canvas& c) { c.fill(capsule({8, 8}, {664, 8}, 5), white(0.22)); }
void page_thumb(Canvas& c) {
    c.fill(capsule({8, 8}, {48, 8}, 7), linear({0, 1}, white(), {0, 15}, grey(0.8)));
}

// The settings switches' knob: frame 0 off (quiet grey), frame 1 on (bright, with a ring).
void switch_knob(Canvas& c, int frame) {
    constexpr Vec centre{52, 52};
    c.fill(circle(centre + Vec{0, 4}, 44), grey(0, 0.3));
    if (frame == 0) {
        c.fill(circle(centre, 44), linear({0, 8}, rgb(190, 194, 172), {0, 96}, rgb(130, 134, 112)));
    } else {
        c.fill(circle(centre, 44), linear({0, 8}, white(), {0, 96}, grey(0.84)));
        c.fill(ring(centre, 30, 6), rgb(249, 236, 49));
    }
    c.fill(arc(centre, 36, -2.6, -1.7, 5), white(0.6));
}

constexpr double line_length = 700, line_middle = 4;

// Dashes with round ends along the marker: the line to reach next.
void dashed_line(Canvas& c, double dash, double gap, double thickness, Rgba colour) {
    for (double x = 0; x < line_length; x += dash + gap) {
        const double half = thickness / 2;
        c.fill(capsule({x + half, line_middle}, {std::min(x + dash, line_length) - half, line_middle}, half),
               colour);
    }
}

void best_line(Canvas& c) {
    Canvas line(700, 8);
    line.fill(capsule({3, line_middle}, {line_length - 3, line_middle}, 2), white());
    c.fill(blur(line.alpha(), 2), {0, 0}, solid(gold), 0.6);
    c.fill(capsule({3, line_middle}, {line_length - 3, line_middle}, 1.6),
           linear({0, 0}, gold, {700, 0}, gold_light));
}

}  // namespace

void make_hud(Output& out) {
    out.sprite("s_pixel", 4, 4, {0, 0}, cover);
    out.sprite("s_int_indicator", 2, 40, 40, {20, 20}, rope_slot);
    out.sprite("s_top_coin", 48, 48, {24, 24}, coin);
    out.sprite("s_int_indicator_2", 56, 16, {28, 8}, page_thumb);
    out.sprite("s_int_indicator_3", 672, 16, {336, 8}, page_track);
    out.sprite("s_slider_off", 2, 104, 104, {52, 52}, switch_knob);
    out.sprite("s_large_top_coin", 160, 160, {80, 80}, gold_coin);
    out.sprite("s_top_crown", 48, 32, {24, 16}, crown);
    out.sprite("b_score_line", 700, 8, {0, 0}, [](Canvas& c) { dashed_line(c, 24, 14, 4, white(0.85)); });
    out.sprite("b_tut_score_line", 700, 8, {0, 0}, [](Canvas& c) { dashed_line(c, 6, 10, 6, white(0.9)); });
    out.sprite("b_top_line", 700, 8, {0, 0}, best_line);
}

}  // namespace ag
