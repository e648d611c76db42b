/*
 * Builds raised pieces by painting layers over one another, so call order matters: shadow, rim,
 * face, gloss, then sign. The badge function runs that whole sequence, scaling everything from the
 * canvas width, which assumes a square canvas. Other shapes call the helpers directly.
 */
#include "badge.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {

constexpr int sign_badge_size = 128;

// The face of a badge of radius r; k = 1 is the 128-pixel badge.
double badge_radius(int size) { return size * 0.43; }

}  // namespace

void drop_shadow(Canvas& c, const Shape& s, double drop, int softness) {
    // A scratch canvas of equal size lets the blurred alpha go back at the origin without an
    // offset.
    Canvas shape(c.width(), c.height());
    shape.fill(moved(s, {0, drop}), white());
    c.fill(blur(shape.alpha(), softness), {0, 0}, solid(shadow_ink), 0.5);
}

// Only the area's y0 and y1 count, as the gradients run straight down.
void raised(Canvas& c, const Shape& rim, const Shape& face, const Shape& gloss, Box area, const Palette& p) {
    const Vec top{0, area.y0}, bottom{0, area.y1};
    c.fill(rim, linear(top, p.face, bottom, p.rim));
    c.fill(face, linear(top, p.light, bottom + Vec{0, -(area.y1 - area.y0) * 0.15}, p.face));
    c.fill(intersect(face, gloss), linear(top, white(0.38), {0, (area.y0 + area.y1) / 2}, white(0)));
}

void white_sign(Canvas& c, const Shape& sign, double k, Rgba under) {
    c.fill(moved(sign, {0, 3 * k}), under, 0.8);
    c.fill(sign, white());
}

void badge(Canvas& c, const Palette& p, Sign sign) {
    // k works out as size / 128: a 144-pixel badge gives 1.125.
    const double size = c.width(), r = badge_radius(c.width()), k = r / badge_radius(sign_badge_size);
    const Vec centre{size / 2, size / 2};
    drop_shadow(c, circle(centre, r), r * 0.07, std::max(1, static_cast<int>(std::lround(2 * k))));
    const Vec face_centre = centre - Vec{0, r * 0.05};
    raised(c, circle(centre, r), circle(face_centre, r * 0.86),
           ellipse(centre - Vec{0, r * 0.46}, {r * 0.64, r * 0.36}), {0, centre.y - r, 0, centre.y + r}, p);
    white_sign(c, sign(face_centre + Vec{0, r * 0.02}, k), k, p.rim);
}

}  // namespace ag
