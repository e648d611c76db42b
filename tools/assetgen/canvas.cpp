/*
 * Builds drawings out of closures and turns them into pixels. Each shape function returns a
 * distance closure together with a box, and the combinators move the closures they receive into a
 * new one, so a compound shape is a tree that fill evaluates per pixel. Fill visits just the box,
 * so a box that is too small cuts the shape off. Colours reach blend straight and are stored
 * premultiplied; pixel divides the alpha out again for draw and write_rgba. For a glow or shadow,
 * alpha extracts a mask, blur softens it and the mask version of fill paints it back.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ag {

double length(Vec v) { return std::hypot(v.x, v.y); }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

Rgba rgb(int r, int g, int b, double alpha) { return {r / 255.0, g / 255.0, b / 255.0, alpha}; }
Rgba grey(double v, double alpha) { return {v, v, v, alpha}; }
Rgba white(double alpha) { return {1, 1, 1, alpha}; }
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The edges must differ, because their difference divides. From -0.5 to 0.5, x = 0.25 gives t =
// 0.75 and a result of about 0.84.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Full at half a pixel inside the edge, 0.5 exactly on it and zero from half a pixel outside; d =
// 0.25 gives about 0.16.
double coverage(double d) { return 1 - smoothstep(-0.5, 0.5, d); }

namespace {

Box box_around(Vec centre, Vec half) {
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}
Box grow(Box b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
Box hull(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Needs at least one point, since the box starts from points[0].
Box box_of(const std::vector<Vec>& points) {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec p : points) b = hull(b, {p.x, p.y, p.x, p.y});
    return b;
}

// A positive angle turns +x towards +y, the same sense as polar.
Vec rotate_about(Vec p, Vec pivot, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const Vec d = p - pivot;
    return pivot + Vec{d.x * c - d.y * s, d.x * s + d.y * c};
}

double segment_distance(Vec p, Vec a, Vec b) {
    const Vec pa = p - a, ba = b - a;
    const double len2 = dot(ba, ba);
    // h is how far along the segment the nearest point lies, held to 0..1 so that the ends are
    // round. A zero-length segment takes h = 0 and measures to a.
    const double h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0, 1.0) : 0;
    return length(pa - ba * h);
}

}  // namespace

Shape circle(Vec centre, double radius) {
    return {[=](Vec p) { return length(p - centre) - radius; }, box_around(centre, {radius, radius})};
}

Shape ellipse(Vec centre, Vec radii) {
    // A close approximation of the true distance that stays smooth at the edge.
    return {[=](Vec p) {
                const Vec q = p - centre;
                const double k0 = length({q.x / radii.x, q.y / radii.y});
                const double k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                // k1 is zero only at the centre, where the quotient would be 0 / 0. On an axis the
                // result is exact: radii {10, 5} at 12 px to the right give 1.2 * 0.2 / 0.12 = 2.
                return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
            },
            box_around(centre, radii)};
}

Shape ring(Vec centre, double radius, double thickness) { return outline(circle(centre, radius), thickness); }

Shape rounded_rect(Vec centre, Vec half, double corner) {
    return {
        [=](Vec p) {
            // Folds the point into one quadrant and measures from a rectangle shrunk by corner,
            // then takes corner off. With half {10, 10} and corner 3, the middle of a side gives 3
            // - 3 = 0, while the square's tip gives 4.24 - 3 = 1.24, outside.
            const double qx = std::abs(p.x - centre.x) - half.x + corner;
            const double qy = std::abs(p.y - centre.y) - half.y + corner;
            return length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - corner;
        },
        box_around(centre, half)};
}

Shape capsule(Vec a, Vec b, double radius) {
    return {[=](Vec p) { return segment_distance(p, a, b) - radius; }, grow(box_of({a, b}), radius)};
}

Shape polyline(std::vector<Vec> points, double radius) {
    // Must come before the lambda, whose capture moves the points away.
    const Box bounds = grow(box_of(points), radius);
    return {[pts = std::move(points), radius](Vec p) {
                // Starting from a zero-length segment makes a single point draw as a disc.
                double best = segment_distance(p, pts[0], pts[0]);
                for (std::size_t i = 1; i < pts.size(); ++i)
                    best = std::min(best, segment_distance(p, pts[i - 1], pts[i]));
                return best - radius;
            },
            bounds};
}

Shape half_plane(Vec point, Vec outward) {
    const double len = length(outward);
    // Unit length keeps the distance in pixels, which coverage relies on; outward must not be
    // zero.
    const Vec n{outward.x / len, outward.y / len};
    // Unbounded; fills clip it to the canvas and intersections to the other shape.
    constexpr double far = 1e5;
    return {[=](Vec p) { return dot(p - point, n); }, Box{-far, -far, far, far}};
}

Shape polygon(std::vector<Vec> points) {
    const Box bounds = box_of(points);
    return {[pts = std::move(points)](Vec p) {
                double best = dot(p - pts[0], p - pts[0]);
                bool inside = false;
                // j starts at the last point, so the closing edge is included without repeating
                // the first point.
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Vec a = pts[j], b = pts[i];
                    const double d = segment_distance(p, a, b);
                    best = std::min(best, d * d);
                    // Flips inside for each edge crossed by a ray going right. The strict
                    // comparison counts a shared corner once, and a horizontal edge fails the
                    // first test, so the division never sees a zero height.
                    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                        inside = !inside;
                }
                const double d = std::sqrt(best);
                return inside ? -d : d;
            },
            bounds};
}

Shape arc(Vec centre, double radius, double from, double to, double thickness) {
    const double span = to - from;
    const Vec end0 = centre + polar(radius, from), end1 = centre + polar(radius, to);
    const double half = thickness / 2;
    return {[=](Vec p) {
                const Vec q = p - centre;
                // Angle from the middle of the sweep, wrapped to -pi..pi so that an arc may cross
                // the atan2 seam. For pi to 2 pi, a point straight above has atan2 = -pi / 2,
                // which becomes -2 pi and wraps to 0, the middle. The span must not be negative.
                const double a = std::remainder(std::atan2(q.y, q.x) - from - span / 2, 2 * pi);
                if (std::abs(a) <= span / 2) return std::abs(length(q) - radius) - half;
                return std::min(length(p - end0), length(p - end1)) - half;
            },
            grow(box_around(centre, {radius, radius}), half)};
}

Shape star(Vec centre, double outer, double inner, int points, double rotation) {
    std::vector<Vec> corners;
    // Outer and inner corners alternate, pi / points apart, beginning with an outer one at the
    // rotation angle; -pi / 2 therefore points a tip upwards.
    for (int i = 0; i < points * 2; ++i)
        corners.push_back(centre + polar(i % 2 ? inner : outer, rotation + i * pi / points));
    return polygon(std::move(corners));
}

Shape unite(Shape a, Shape b) {
    const Box bounds = hull(a.bounds, b.bounds);
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec p) {
                return std::min(da(p), db(p));
            },
            bounds};
}

Shape subtract(Shape a, Shape cut) {
    // Cutting can only shrink a, so its box still holds.
    const Box bounds = a.bounds;
    return {[da = std::move(a.distance), dc = std::move(cut.distance)](Vec p) {
                return std::max(da(p), -dc(p));
            },
            bounds};
}

Shape intersect(Shape a, Shape b) {
    // Boxes that lie well apart give a minimum above the maximum, and fill's loops then do not
    // run.
    const Box bounds{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                     std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec p) {
                return std::max(da(p), db(p));
            },
            bounds};
}

// How corners come out depends on the distance: polygon measures from the corner point, so its
// corners become arcs, while the max in intersect keeps them sharp.
Shape rounded(Shape s, double radius) {
    const Box bounds = grow(s.bounds, radius);
    return {[d = std::move(s.distance), radius](Vec p) { return d(p) - radius; }, bounds};
}

Shape outline(Shape s, double thickness) {
    const Box bounds = grow(s.bounds, thickness / 2);
    return {[d = std::move(s.distance), half = thickness / 2](Vec p) { return std::abs(d(p)) - half; },
            bounds};
}

Shape rotated(Shape s, Vec pivot, double angle) {
    const Box b = s.bounds;
    const Box bounds =
        box_of({rotate_about({b.x0, b.y0}, pivot, angle), rotate_about({b.x1, b.y0}, pivot, angle),
                rotate_about({b.x0, b.y1}, pivot, angle), rotate_about({b.x1, b.y1}, pivot, angle)});
    // Turns the sample point back by the angle instead of turning the shape. The box encloses the
    // turned corners, so it may be looser than the shape.
    return {[d = std::move(s.distance), pivot, angle](Vec p) { return d(rotate_about(p, pivot, -angle)); },
            bounds};
}

Shape moved(Shape s, Vec by) {
    const Box b = s.bounds;
    return {[d = std::move(s.distance), by](Vec p) { return d(p - by); },
            {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y}};
}

Paint solid(Rgba c) {
    return [c](Vec) { return c; };
}

// Projects the point onto the axis and holds the end colours beyond it. The two points must
// differ, as len2 divides.
Paint linear(Vec from, Rgba c0, Vec to, Rgba c1) {
    const Vec axis = to - from;
    const double len2 = dot(axis, axis);
    return [=](Vec p) { return mix(c0, c1, std::clamp(dot(p - from, axis) / len2, 0.0, 1.0)); };
}

Paint radial(Vec centre, double radius, Rgba inner, Rgba outer) {
    return [=](Vec p) { return mix(inner, outer, std::min(length(p - centre) / radius, 1.0)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width * height), Premul{}) {}

// Does no bounds check, so callers must pass a pixel inside the canvas. Half-opaque white on an
// empty pixel stores 0.5 in each channel; a second coat makes it 0.75.
void Canvas::blend(int x, int y, Rgba c, double cover) {
    const double a = std::clamp(c.a * cover, 0.0, 1.0);
    if (a <= 0) return;
    Premul& d = px_[static_cast<std::size_t>(y * width_ + x)];
    const double keep = 1 - a;
    d.r = static_cast<float>(c.r * a + d.r * keep);
    d.g = static_cast<float>(c.g * a + d.g * keep);
    d.b = static_cast<float>(c.b * a + d.b * keep);
    d.a = static_cast<float>(a + d.a * keep);
}

void Canvas::fill(const Shape& s, const Paint& paint, double opacity) {
    // The extra pixel leaves room for the soft edge, which reaches half a pixel past the shape.
    // Clipping here is what lets blend index directly; x1 and y1 are exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x0 - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y0 - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(s.bounds.x1 + 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(s.bounds.y1 + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec p{x + 0.5, y + 0.5};
            const double cover = coverage(s.distance(p));
            if (cover > 0) blend(x, y, paint(p), cover * opacity);
        }
}

void Canvas::fill(const Mask& m, Vec at, const Paint& paint, double opacity) {
    // Whole-pixel placement, so mask values are used as they are without resampling.
    const int ox = static_cast<int>(std::lround(at.x)), oy = static_cast<int>(std::lround(at.y));
    for (int my = 0; my < m.height; ++my)
        for (int mx = 0; mx < m.width; ++mx) {
            const int x = ox + mx, y = oy + my;
            const float cover = m.cover[static_cast<std::size_t>(my * m.width + mx)];
            if (x < 0 || y < 0 || x >= width_ || y >= height_ || cover <= 0) continue;
            // The paint is sampled in canvas coordinates, so a gradient does not move along with
            // the mask.
            blend(x, y, paint({x + 0.5, y + 0.5}), cover * opacity);
        }
}

void Canvas::draw(const Canvas& other, Vec at, double opacity) {
    const int ox = static_cast<int>(std::lround(at.x)), oy = static_cast<int>(std::lround(at.y));
    for (int sy = 0; sy < other.height_; ++sy)
        for (int sx = 0; sx < other.width_; ++sx) {
            const int x = ox + sx, y = oy + sy;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            blend(x, y, other.pixel(sx, sy), opacity);
        }
}

Mask Canvas::alpha() const {
    Mask out{width_, height_, {}};
    out.cover.reserve(px_.size());
    for (const Premul& p : px_) out.cover.push_back(p.a);
    return out;
}

Rgba Canvas::pixel(int x, int y) const {
    const Premul& p = px_[static_cast<std::size_t>(y * width_ + x)];
    // Avoids dividing by zero; an empty pixel reads as transparent black.
    if (p.a <= 0) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// pitch is the number of bytes between row starts, so it must be at least width * 4 to keep rows
// from overlapping.
void Canvas::write_rgba(unsigned char* out, int pitch) const {
    const auto byte = [](double v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    for (int y = 0; y < height_; ++y) {
        unsigned char* row = out + y * pitch;
        for (int x = 0; x < width_; ++x) {
            const Rgba c = pixel(x, y);
            row[x * 4 + 0] = byte(c.r);
            row[x * 4 + 1] = byte(c.g);
            row[x * 4 + 2] = byte(c.b);
            row[x * 4 + 3] = byte(c.a);
        }
    }
}

Mask blur(Mask m, int radius) {
    if (radius <= 0) return m;
    std::vector<float>& mask = m.cover;
    const int w = m.width, h = m.height;
    std::vector<float> tmp(mask.size());
    // The divisor stays the same at the borders, so what lies outside the mask counts as zero and
    // the blur fades towards the edges.
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    // Blurs count lines of len values; step leads to the next value in a line and stride to the
    // next line, which lets one routine serve rows and columns.
    const auto pass = [&](int count, int len, int step, int stride) {
        for (int line = 0; line < count; ++line) {
            const int base = line * stride;
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < len) sum += mask[static_cast<std::size_t>(base + i * step)];
            for (int i = 0; i < len; ++i) {
                tmp[static_cast<std::size_t>(base + i * step)] = sum * norm;
                // Slides the window by one value. With radius 2 at i = 5 the sum covers 3..7;
                // dropping 3 and adding 8 makes it 4..8. The source must stay unmodified
                // meanwhile, hence tmp.
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= mask[static_cast<std::size_t>(base + out * step)];
                if (in < len) sum += mask[static_cast<std::size_t>(base + in * step)];
            }
        }
        // Makes this pass's result the source of the next, and leaves the final one in m.cover.
        std::swap(mask, tmp);
    };
    for (int k = 0; k < 3; ++k) {
        pass(h, w, 1, w);  // rows
        pass(w, h, w, 1);  // columns
    }
    return m;
}

}  // namespace ag
