// The tutorial's pieces: the guide hand that shows each gesture, the passed and failed signs,
// the arrow that says climb and the marker around the block to aim at. All are shown untinted
// over the shaft, so they are light and bright.
#include <cmath>
#include <utility>

#include "badge.h"
#include "glyphs.h"
#include "makers.h"

namespace ag {

namespace {

const Palette passed{rgb(164, 240, 120), rgb(58, 190, 88), rgb(22, 120, 64)};
const Palette failed{rgb(255, 164, 130), rgb(240, 84, 78), rgb(164, 36, 58)};
// The badge's face reaches 69 view pixels above its centre at half size, clear of the reason
// the game writes 96 above it.
constexpr int sign_size = 320;

// The hand is drawn upright around its fingertip, then tilted so the finger leans left and the
// palm hangs below and to the right of what it touches.
constexpr int hand_w = 120, hand_h = 150;
constexpr Vec fingertip{14, 6};
const double hand_tilt = -17 * pi / 180;
const Rgba glove_light = white(), glove_shade = rgb(210, 208, 230), glove_line = rgb(138, 132, 170);
const Rgba cuff_light = rgb(222, 218, 246), cuff_shade = rgb(178, 172, 220);

Shape tilted(Shape s) { return moved(rotated(std::move(s), {0, 0}, hand_tilt), fingertip); }
Vec on_canvas(Vec p) {
    const double c = std::cos(hand_tilt), s = std::sin(hand_tilt);
    return fingertip + Vec{p.x * c - p.y * s, p.x * s + p.y * c};
}

// In the hand's own upright frame, the fingertip at (0, 0).
constexpr double finger = 11, curled = 10;
constexpr double knuckle_x[] = {21, 40, 58}, knuckle_top[] = {48, 54, 62};
constexpr double curl_end = 80;

Shape hand_silhouette() {
    Shape s = unite(capsule({0, finger}, {0, 64}, finger), rounded_rect({29, 92}, {40, 28}, 20));
    for (int i = 0; i < 3; ++i)
        s = unite(s, capsule({knuckle_x[i], knuckle_top[i] + curled}, {knuckle_x[i], curl_end}, curled));
    return unite(s, capsule({-4, 100}, {-19, 78}, 10.5));
}

// Where the curled fingers and the thumb fold against the back of the hand.
Shape hand_creases() {
    Shape s = capsule({11, 58}, {11, 76}, 1.3);
    for (int i = 0; i < 3; ++i) {
        s = unite(s, arc({knuckle_x[i], curl_end}, curled, 0.15, pi - 0.15, 2.6));
        if (i > 0) {
            const double x = (knuckle_x[i - 1] + knuckle_x[i]) / 2;
            s = unite(s, capsule({x, knuckle_top[i] + 8}, {x, curl_end}, 1.3));
        }
    }
    return unite(s, polyline({{-9, 73}, {-2, 84}, {3, 93}}, 1.3));
}

void hand(Canvas& c) {
    const Shape cuff = rounded_rect({28, 128}, {36, 11}, 7);
    c.fill(tilted(rounded(unite(hand_silhouette(), cuff), 3.5)), glove_line);
    c.fill(tilted(hand_silhouette()),
           linear(on_canvas({-10, 10}), glove_light, on_canvas({70, 125}), glove_shade));
    c.fill(tilted(hand_creases()), glove_line, 0.8);
    // A soft shine down the finger, where the light from the top left catches it.
    c.fill(tilted(capsule({-4, 10}, {-4, 44}, 3.5)), white(0.9));
    c.fill(tilted(rounded(cuff, 1)), glove_line);
    c.fill(tilted(cuff), linear(on_canvas({0, 118}), cuff_light, on_canvas({0, 139}), cuff_shade));
    c.fill(tilted(capsule({-2, 122}, {58, 122}, 1.6)), white(0.7));
}

constexpr int arrow_w = 140, arrow_h = 200;

void arrow(Canvas& c) {
    constexpr double middle = arrow_w / 2.0;
    const Shape shape = unite(rounded(polygon({{middle, 28}, {middle + 44, 80}, {middle - 44, 80}}), 8),
                              rounded_rect({middle, 126}, {22, 52}, 16));
    Canvas glow(arrow_w, arrow_h);
    glow.fill(shape, white());
    c.fill(blur(glow.alpha(), 6), {0, 0}, solid(white()), 0.45);
    c.fill(shape, linear({0, 20}, white(), {0, 178}, grey(0.86)));
}

// Corner brackets well clear of the 128-pixel block, with a soft dark edge so they still read
// over a light block or a wall.
constexpr int target_size = 200;
constexpr Vec target_centre{target_size / 2.0, target_size / 2.0};

Shape bracket(double sx, double sy) {
    constexpr double reach = 82, arm = 34, half_width = 5.5;
    const Vec corner = target_centre + Vec{sx * reach, sy * reach};
    return polyline({corner - Vec{0, sy * arm}, corner, corner - Vec{sx * arm, 0}}, half_width);
}

void target(Canvas& c) {
    const Shape brackets =
        unite(unite(bracket(-1, -1), bracket(1, -1)), unite(bracket(-1, 1), bracket(1, 1)));
    Canvas shape(target_size, target_size);
    shape.fill(brackets, white());
    c.fill(blur(shape.alpha(), 3), {0, 2}, solid(shadow_ink), 0.45);
    c.fill(brackets, white());
}

}  // namespace

void make_tutorial(Output& out) {
    out.sprite("s_tut_hand", hand_w, hand_h, fingertip, hand);
    out.sprite("s_tut_good", sign_size, sign_size, {sign_size / 2.0, sign_size / 2.0},
               [](Canvas& c) { badge(c, passed, glyph::check); });
    out.sprite("s_tut_bad", sign_size, sign_size, {sign_size / 2.0, sign_size / 2.0},
               [](Canvas& c) { badge(c, failed, glyph::cross); });
    out.sprite("s_tut_arrow", arrow_w, arrow_h, {arrow_w / 2.0, arrow_h / 2.0}, arrow);
    out.sprite("s_tut_target", target_size, target_size, target_centre, target);
}

}  // namespace ag
