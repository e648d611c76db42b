#include "engine/mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/mathx.h"

namespace eng {

namespace {

// A point on an edge counts as inside; turning it into room coordinates and back rounds it
// a hair either way, far below anything a player can see.
constexpr double edge_slack = 1e-9;

struct Box {
    double cx, cy, hw, hh;
    double ux, uy, vx, vy;  // the box's own axes in room coordinates
};

Box box_of(const PlacedMask& m) {
    // Walls and most blocks stand upright: no turn to work out.
    const bool upright = m.angle == 0;
    const double c = upright ? 1 : dcos(m.angle), s = upright ? 0 : dsin(m.angle);
    // Counter-clockwise on screen with y down: the x axis turns towards -y.
    return {m.x, m.y, std::abs(m.mask.w * m.xscale) / 2, std::abs(m.mask.h * m.yscale) / 2, c, -s, s, c};
}

double circle_radius(const PlacedMask& m) {
    return m.mask.radius * std::max(std::abs(m.xscale), std::abs(m.yscale));
}

// Closest point of the box to p, in room coordinates.
void closest_on_box(const Box& b, double px, double py, double& qx, double& qy) {
    const double dx = px - b.cx, dy = py - b.cy;
    const double lu = std::clamp(dx * b.ux + dy * b.uy, -b.hw, b.hw);
    const double lv = std::clamp(dx * b.vx + dy * b.vy, -b.hh, b.hh);
    qx = b.cx + lu * b.ux + lv * b.vx;
    qy = b.cy + lu * b.uy + lv * b.vy;
}

double projected_radius(const Box& b, double ax, double ay) {
    return b.hw * std::abs(b.ux * ax + b.uy * ay) + b.hh * std::abs(b.vx * ax + b.vy * ay);
}

bool boxes_overlap(const Box& a, const Box& b) {
    const std::array<std::array<double, 2>, 4> axes = {
        {{a.ux, a.uy}, {a.vx, a.vy}, {b.ux, b.uy}, {b.vx, b.vy}}};
    for (const auto& ax : axes) {
        const double dist = std::abs((b.cx - a.cx) * ax[0] + (b.cy - a.cy) * ax[1]);
        if (dist >= projected_radius(a, ax[0], ax[1]) + projected_radius(b, ax[0], ax[1])) return false;
    }
    return true;
}

bool circle_box(const PlacedMask& c, const PlacedMask& b) {
    double qx, qy;
    closest_on_box(box_of(b), c.x, c.y, qx, qy);
    const double r = circle_radius(c);
    return (qx - c.x) * (qx - c.x) + (qy - c.y) * (qy - c.y) < r * r;
}

// Liang-Barsky: narrows the segment's span [t0, t1] to where p + t d lies within the slab
// |coordinate| <= half; false once nothing of it is left.
bool clip_to_slab(double p, double d, double half, double& t0, double& t1) {
    if (d == 0) return std::abs(p) <= half;
    double enter = (-half - p) / d, leave = (half - p) / d;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}

double distance_to_segment(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    const double t = len2 == 0 ? 0 : std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0);
    return point_distance(px, py, x1 + t * dx, y1 + t * dy);
}

// In the box's own axes the box is a plain rectangle round the origin.
bool segment_touches_rectangle(double pu, double pv, double du, double dv, double hw, double hh) {
    double t0 = 0, t1 = 1;
    return clip_to_slab(pu, du, hw + edge_slack, t0, t1) && clip_to_slab(pv, dv, hh + edge_slack, t0, t1);
}

// The shape a circle sweeps round the box is the box grown by the radius, its corners rounded:
// two crossed rectangles and a circle at each corner.
bool swept_circle_touches_box(const Box& b, double x1, double y1, double x2, double y2, double radius) {
    const double ax = x1 - b.cx, ay = y1 - b.cy, dx = x2 - x1, dy = y2 - y1;
    const double pu = ax * b.ux + ay * b.uy, du = dx * b.ux + dy * b.uy;
    const double pv = ax * b.vx + ay * b.vy, dv = dx * b.vx + dy * b.vy;
    if (segment_touches_rectangle(pu, pv, du, dv, b.hw + radius, b.hh) ||
        segment_touches_rectangle(pu, pv, du, dv, b.hw, b.hh + radius))
        return true;
    if (radius == 0) return false;
    for (const double cu : {-b.hw, b.hw})
        for (const double cv : {-b.hh, b.hh})
            if (distance_to_segment(cu, cv, pu, pv, pu + du, pv + dv) <= radius + edge_slack) return true;
    return false;
}

bool swept_circle_touches_circle(const PlacedMask& c, double x1, double y1, double x2, double y2,
                                 double radius) {
    return distance_to_segment(c.x, c.y, x1, y1, x2, y2) <= circle_radius(c) + radius + edge_slack;
}

}  // namespace

bool masks_overlap(const PlacedMask& a, const PlacedMask& b) {
    using K = Mask::Kind;
    if (a.mask.kind == K::none || b.mask.kind == K::none) return false;
    // For two circles the reach is exact.
    if (masks_far_apart(a, b)) return false;
    if (a.mask.kind == K::circle && b.mask.kind == K::circle) return true;
    if (a.mask.kind == K::circle) return circle_box(a, b);
    if (b.mask.kind == K::circle) return circle_box(b, a);
    return boxes_overlap(box_of(a), box_of(b));
}

bool mask_contains(const PlacedMask& m, double px, double py) {
    switch (m.mask.kind) {
        case Mask::Kind::none: return false;
        case Mask::Kind::circle: return point_distance(m.x, m.y, px, py) <= circle_radius(m) + edge_slack;
        case Mask::Kind::box: {
            // Measured along the box's own axes, so no rounding of a way back can put a point
            // well inside on the wrong side.
            const Box b = box_of(m);
            const double dx = px - b.cx, dy = py - b.cy;
            return std::abs(dx * b.ux + dy * b.uy) <= b.hw + edge_slack &&
                   std::abs(dx * b.vx + dy * b.vy) <= b.hh + edge_slack;
        }
    }
    return false;
}

bool swept_circle_touches_mask(const PlacedMask& m, double x1, double y1, double x2, double y2,
                               double radius) {
    switch (m.mask.kind) {
        case Mask::Kind::none: return false;
        case Mask::Kind::circle: return swept_circle_touches_circle(m, x1, y1, x2, y2, radius);
        case Mask::Kind::box: return swept_circle_touches_box(box_of(m), x1, y1, x2, y2, radius);
    }
    return false;
}

}  // namespace eng
