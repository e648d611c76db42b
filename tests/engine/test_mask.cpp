/*
 * Checks point and swept-circle hits against placed masks, both boxes and circles, over a grid of
 * turns and scales. Test points and paths are written in the mask's own units, so one table serves
 * every size; to_room then turns them into room positions with its own trigonometry. The expected
 * answers therefore do not lean on the code that is being tested. The later tests add a radius to
 * the path and look at how far it reaches past edges and corners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/mask.h"

namespace eng {
namespace {

constexpr double circle_radius = 10;
constexpr double box_w = 40, box_h = 20;
constexpr double centre_x = 123.25, centre_y = 456.5;

// Only outside changes the expected answer; edge is kept apart from inside so that a failure
// message can name it.
enum class Where { inside, edge, outside };

// A point in the mask's own frame, in units of its half-sizes (the radius for a circle).
struct LocalPoint {
    // The box's edges lie at u or v = 1 or -1; the circle's edge lies where u * u + v * v = 1.
    double u, v;
    Where where;
};

struct Scale {
    double x, y;
};

// Counter-clockwise on screen with y down: the mask's x axis points at (cos, -sin), its y axis
// at (sin, cos). Worked out here on its own, not through the code under test.
void to_room(double angle, double lu, double lv, double& px, double& py) {
    // At 90 degrees the cosine is 0 and the sine 1, so the local point (lu, 0) lands at (centre_x,
    // centre_y - lu): the mask's x axis points up the screen.
    const double a = angle * std::numbers::pi / 180;
    px = centre_x + lu * std::cos(a) + lv * std::sin(a);
    py = centre_y - lu * std::sin(a) + lv * std::cos(a);
}

const char* name_of(Where w) {
    switch (w) {
        case Where::inside: return "inside";
        case Where::edge: return "edge";
        case Where::outside: return "outside";
    }
    return "?";
}

constexpr double angles[] = {0, 30, 45, 90, 137, 180, 233.7, 270, 333};
// Negative scales mirror the mask and uneven ones stretch it; the last makes the 40 x 20 box 10
// wide and 80 high.
constexpr Scale scales[] = {{1, 1}, {2, 2}, {-1, 1}, {1, -1}, {1.5, -0.5}, {-2, -3}, {0.25, 4}};

TEST(MaskContains, BoxesTellInsideEdgeAndOutsideAtEveryTurnAndScale) {
    const LocalPoint points[] = {
        {0, 0, Where::inside},
        {0.5, 0.5, Where::inside},
        {-0.9, 0.3, Where::inside},
        {0.99, -0.99, Where::inside},
        {-0.999, 0.999, Where::inside},
        {0.3, -0.7, Where::inside},
        {1, 0, Where::edge},
        {-1, 0.4, Where::edge},
        {0.25, 1, Where::edge},
        {-0.6, -1, Where::edge},
        {1, 1, Where::edge},
        {-1, -1, Where::edge},
        {1.01, 0, Where::outside},
        {0, -1.02, Where::outside},
        {1.2, 1.2, Where::outside},
        {0.9, 1.1, Where::outside},
        {-1.05, 0.99, Where::outside},
        {3, -0.2, Where::outside},
    };
    for (double angle : angles)
        for (Scale s : scales)
            for (const LocalPoint& p : points) {
                const PlacedMask m{Mask::box(box_w, box_h), centre_x, centre_y, angle, s.x, s.y};
                // Half-sizes drop the scale's sign: at 1.5 x -0.5 they are 30 and 5. A mirrored
                // box covers the same area, because it is centred on its position.
                const double hw = std::abs(box_w * s.x) / 2, hh = std::abs(box_h * s.y) / 2;
                double px, py;
                to_room(angle, p.u * hw, p.v * hh, px, py);
                // Edge points count as contained, even after to_room's rounding. Any slack for
                // that must stay small: at a width scale of 0.25 the half-width is 5, so the point
                // at u = 1.01 lies just 0.05 pixels outside.
                EXPECT_EQ(mask_contains(m, px, py), p.where != Where::outside)
                    << name_of(p.where) << " (" << p.u << ", " << p.v << ") of a box turned " << angle
                    << " scaled " << s.x << " x " << s.y;
            }
}

TEST(MaskContains, CirclesTellInsideEdgeAndOutsideAtEveryTurnAndScale) {
    // Off the axes the distance decides, not each coordinate: (0.6, 0.8) is exactly 1 from the
    // centre, (-0.7, 0.7) is about 0.99 and inside, (0.72, 0.72) is about 1.02 and outside.
    const LocalPoint points[] = {
        {0, 0, Where::inside},     {0.5, 0.5, Where::inside},    {-0.7, 0.7, Where::inside},
        {0.999, 0, Where::inside}, {0, -0.95, Where::inside},    {1, 0, Where::edge},
        {0, -1, Where::edge},      {0.6, 0.8, Where::edge},      {-0.8, -0.6, Where::edge},
        {1.01, 0, Where::outside}, {0.72, 0.72, Where::outside}, {0, -1.05, Where::outside},
        {-2, 0.1, Where::outside},
    };
    for (double angle : angles)
        for (Scale s : scales)
            for (const LocalPoint& p : points) {
                const PlacedMask m{Mask::circle(circle_radius), centre_x, centre_y, angle, s.x, s.y};
                // A scaled circle stays a circle, as wide as its larger scale makes it.
                const double r = circle_radius * std::max(std::abs(s.x), std::abs(s.y));
                double px, py;
                // Both coordinates use the one radius, even when the scales differ: at 0.25 x 4 it
                // is 40 in every direction.
                to_room(angle, p.u * r, p.v * r, px, py);
                EXPECT_EQ(mask_contains(m, px, py), p.where != Where::outside)
                    << name_of(p.where) << " (" << p.u << ", " << p.v << ") of a circle turned " << angle
                    << " scaled " << s.x << " x " << s.y;
            }
}

TEST(MaskContains, NoMaskContainsNothing) {
    // The point asked about is the mask's own position, which any centred shape would contain.
    EXPECT_FALSE(mask_contains(PlacedMask{Mask{}, centre_x, centre_y}, centre_x, centre_y));
}

// A segment in the mask's own frame, in units of its half-sizes (the radius for a circle),
// and whether it touches a box and a circle drawn round the same centre.
struct LocalSegment {
    const char* name;
    double u1, v1, u2, v2;
    bool box, circle;
};

// The corner cases follow from u + v. The box's corner (1, 1) has the sum 2, so the path with the
// sum 1.7 cuts it and the one with 2.2 misses. The circle is missed by both: even the nearer path
// passes 1.7 / sqrt(2), about 1.2, from the centre. Equal end points make a segment of no length,
// which must act as a point.
constexpr LocalSegment segments[] = {
    {"inside", -0.5, -0.3, 0.4, 0.6, true, true},
    {"crossing the middle", -2, 0.2, 2, -0.1, true, true},
    {"crossing top to bottom", 0.3, -3, -0.2, 3, true, true},
    {"ending inside", 3, 3, 0.2, 0.1, true, true},
    {"starting inside", 0, 0, -5, 0.5, true, true},
    {"ending on the edge", 3, 0, 1, 0, true, true},
    {"along the edge", -2, 1, 2, 1, true, true},
    {"on a corner only", 1, 1, 2, 2, true, false},
    {"cutting a corner", 1.5, 0.2, 0.2, 1.5, true, false},
    {"missing a corner", 1.5, 0.7, 0.7, 1.5, false, false},
    {"stopping short", -3, 0, -1.2, 0, false, false},
    {"passing just beside", -2, 1.02, 2, 1.02, false, false},
    {"beyond the end of an edge's line", 1.5, 1, 3, 1, false, false},
    {"a point inside", 0.3, 0.3, 0.3, 0.3, true, true},
    {"a point outside", 1.5, 0, 1.5, 0, false, false},
};

TEST(SegmentTouchesMask, BoxesAndCirclesAtEveryTurnAndScale) {
    for (double angle : angles)
        for (Scale s : scales)
            for (const LocalSegment& seg : segments) {
                const double hw = std::abs(box_w * s.x) / 2, hh = std::abs(box_h * s.y) / 2;
                const double r = circle_radius * std::max(std::abs(s.x), std::abs(s.y));
                const PlacedMask box{Mask::box(box_w, box_h), centre_x, centre_y, angle, s.x, s.y};
                const PlacedMask circle{Mask::circle(circle_radius), centre_x, centre_y, angle, s.x, s.y};
                double ax, ay, bx, by;
                to_room(angle, seg.u1 * hw, seg.v1 * hh, ax, ay);
                to_room(angle, seg.u2 * hw, seg.v2 * hh, bx, by);
                // A radius of 0 reduces the sweep to a plain segment, so touching the edge is
                // enough for a hit.
                EXPECT_EQ(swept_circle_touches_mask(box, ax, ay, bx, by, 0), seg.box)
                    << seg.name << ", box turned " << angle << " scaled " << s.x << " x " << s.y;
                // The ends are placed again, because the circle measures them in its radius and
                // not in the box's half-sizes.
                to_room(angle, seg.u1 * r, seg.v1 * r, ax, ay);
                to_room(angle, seg.u2 * r, seg.v2 * r, bx, by);
                EXPECT_EQ(swept_circle_touches_mask(circle, ax, ay, bx, by, 0), seg.circle)
                    << seg.name << ", circle turned " << angle << " scaled " << s.x << " x " << s.y;
            }
}

TEST(SegmentTouchesMask, NoMaskTouchesNothing) {
    // The path runs from (0, 0) to twice the centre, straight through the mask's position, so only
    // the empty mask can explain a miss.
    EXPECT_FALSE(swept_circle_touches_mask(PlacedMask{Mask{}, centre_x, centre_y}, 0, 0, 2 * centre_x,
                                           2 * centre_y, 5));
}

// A circle swept past a box reaches as far as its radius: beside an edge, and round a corner,
// where the box grown by the radius is rounded, not square.
TEST(SweptCircleTouchesMask, ReachesTheRadiusBesideEdgesAndRoundCorners) {
    constexpr double radius = 8;
    const struct {
        const char* name;
        double gap;  // from the path to the box (or its corner), in pixels
        bool beside_corner;
        bool touches;
    } cases[] = {
        {"just within the radius of an edge", radius - 0.5, false, true},
        {"just beyond the radius of an edge", radius + 0.5, false, false},
        {"just within the radius of a corner", radius - 0.5, true, true},
        {"beyond the rounded corner, inside a square one", radius + 0.5, true, false},
    };
    for (double angle : angles) {
        const PlacedMask box{Mask::box(box_w, box_h), centre_x, centre_y, angle, 1, 1};
        for (const auto& c : cases) {
            double ax, ay, bx, by;
            if (c.beside_corner) {
                // Diagonally past the corner (hw, hh), at right angles to the corner's diagonal.
                const double d = c.gap / std::sqrt(2.0);
                // The path's middle lies c.gap from the corner (20, 10) along the diagonal. With a
                // gap of 8.5, d is about 6.01 and the middle is near (26, 16). A box grown
                // squarely by 8 would reach (28, 18) and wrongly report a hit.
                const double cu = box_w / 2 + d, cv = box_h / 2 + d;
                to_room(angle, cu - 30, cv + 30, ax, ay);
                to_room(angle, cu + 30, cv - 30, bx, by);
            } else {
                // The path runs beyond both ends of the box, whose half-width is 20, so its
                // distance from the long edge alone decides.
                to_room(angle, -50, box_h / 2 + c.gap, ax, ay);
                to_room(angle, 50, box_h / 2 + c.gap, bx, by);
            }
            EXPECT_EQ(swept_circle_touches_mask(box, ax, ay, bx, by, radius), c.touches)
                << c.name << ", box turned " << angle;
        }
    }
    // Radii add up for a circle: 10 + 8 = 18, so a level path 17.5 below the centre touches and
    // one at 18.5 does not. Both paths pass x = 123.25 on the way from 0 to 300.
    const PlacedMask circle{Mask::circle(circle_radius), centre_x, centre_y, 0, 1, 1};
    EXPECT_TRUE(swept_circle_touches_mask(circle, 0, centre_y + circle_radius + radius - 0.5, 300,
                                          centre_y + circle_radius + radius - 0.5, radius));
    EXPECT_FALSE(swept_circle_touches_mask(circle, 0, centre_y + circle_radius + radius + 0.5, 300,
                                           centre_y + circle_radius + radius + 0.5, radius));
}

}  // namespace
}  // namespace eng
