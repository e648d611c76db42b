// Overlap shapes: what "touches" means for game rules (crushing, pickups, a hook striking a
// block). They are deliberately separate from physics fixtures, so a body can rest against a
// wall without its overlap shape touching it.
#pragma once

namespace eng {

struct Mask {
    enum class Kind { none, circle, box } kind = Kind::none;
    double radius = 0;    // circle
    double w = 0, h = 0;  // box, full size
    static Mask circle(double r) { return {Kind::circle, r, 0, 0}; }
    static Mask box(double w, double h) { return {Kind::box, 0, w, h}; }
};

// A mask placed in the room: centre, rotation in degrees counter-clockwise, scale.
struct PlacedMask {
    Mask mask;
    double x = 0, y = 0, angle = 0, xscale = 1, yscale = 1;
};

// A radius no part of the mask reaches beyond; loose for boxes, but it needs no rotation.
inline double mask_reach(const PlacedMask& m) {
    const double xs = m.xscale < 0 ? -m.xscale : m.xscale, ys = m.yscale < 0 ? -m.yscale : m.yscale;
    if (m.mask.kind == Mask::Kind::circle) return m.mask.radius * (xs > ys ? xs : ys);
    return (m.mask.w * xs + m.mask.h * ys) / 2;
}

// Most pairs a rule asks about are far apart, which this tells without a call.
inline bool masks_far_apart(const PlacedMask& a, const PlacedMask& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, r = mask_reach(a) + mask_reach(b);
    return dx * dx + dy * dy >= r * r;
}

bool masks_overlap(const PlacedMask& a, const PlacedMask& b);
bool mask_contains(const PlacedMask& m, double px, double py);
// Whether a circle of the radius, moved from (x1, y1) to (x2, y2), touches the mask on its way:
// crosses it, ends or lies inside it, or grazes its edge. Radius 0 is the segment itself, and a
// segment of no length is a point.
bool swept_circle_touches_mask(const PlacedMask& m, double x1, double y1, double x2, double y2,
                               double radius);

}  // namespace eng
