#include "glyphs.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace ag::glyph {

namespace {

// Glyph units: about ±26 across at k = 1, measured from the glyph's centre.
struct Units {
    Vec c;
    double k;
    Vec operator()(double x, double y) const { return c + Vec{x, y} * k; }
    double operator()(double v) const { return v * k; }
};

Shape poly(const Units& u, std::initializer_list<Vec> points) {
    std::vector<Vec> placed;
    for (const Vec p : points) placed.push_back(u(p.x, p.y));
    return polygon(std::move(placed));
}

// A triangle pointing along `direction` from its base centre: the head of an arrow.
Shape arrow_head(Vec base, Vec direction, double length, double half_width) {
    const Vec d = direction * (1 / ag::length(direction));
    const Vec n{-d.y, d.x};
    return polygon({base + d * length, base + n * half_width, base - n * half_width});
}

}  // namespace

Shape play(Vec c, double k) {
    const Units u{c, k};
    // Pushed right of centre: a triangle's weight sits at its base.
    return rounded(poly(u, {{-13, -21}, {-13, 21}, {23, 0}}), u(4));
}

Shape restart(Vec c, double k) {
    const Units u{c, k};
    const Vec middle = u(0, 2);
    const double radius = u(18), thickness = u(9.5);
    // Clockwise round from the top right, ending at the top with the head pointing on.
    constexpr double from = -pi / 2 + 0.95, to = 3 * pi / 2 - 0.2;
    const Vec end = middle + polar(radius, to);
    const Shape head =
        rounded(arrow_head(end - polar(u(2), to + pi / 2), polar(1, to + pi / 2), u(14), u(13)), u(1.5));
    return unite(arc(middle, radius, from, to, thickness), head);
}

Shape home(Vec c, double k) {
    const Units u{c, k};
    const Shape roof = rounded(poly(u, {{-25, -1}, {0, -23}, {25, -1}}), u(3));
    const Shape chimney = rounded_rect(u(14, -16), Vec{4, 7} * k, u(1.5));
    const Shape walls = rounded_rect(u(0, 11), Vec{17, 14} * k, u(2.5));
    const Shape door = rounded_rect(u(0, 18), Vec{5.5, 8.5} * k, u(2.5));
    return subtract(unite(unite(roof, chimney), walls), door);
}

Shape book(Vec c, double k) {
    const Units u{c, k};
    // Two pages dipping towards the spine, each with two lines of text cut out.
    Shape pages = unite(rounded(poly(u, {{-26, -15}, {-3.5, -11}, {-3.5, 21}, {-26, 17}}), u(2.5)),
                        rounded(poly(u, {{26, -15}, {3.5, -11}, {3.5, 21}, {26, 17}}), u(2.5)));
    for (const double side : {-1.0, 1.0})
        for (const double y : {-3.0, 6.0})
            pages = subtract(pages, capsule(u(side * 21, y - 3), u(side * 9, y), u(1.6)));
    return pages;
}

// A desk calendar: a page with two rings over its top band and a grid of days cut out.
Shape calendar(Vec c, double k) {
    const Units u{c, k};
    Shape page = subtract(rounded_rect(u(0, 3), Vec{24, 21} * k, u(4.5)),
                          rounded_rect(u(0, 8), Vec{19, 12} * k, u(2)));
    for (const double x : {-12.0, 12.0}) {
        page = subtract(page, circle(u(x, -12), u(4.6)));
        page = unite(page, capsule(u(x, -23), u(x, -12), u(2.6)));
    }
    for (const double y : {3.0, 12.0})
        for (const double x : {-11.0, 0.0, 11.0})
            page = unite(page, rounded_rect(u(x, y), Vec{3.4, 3} * k, u(1)));
    return page;
}

Shape gear(Vec c, double k) {
    const Units u{c, k};
    constexpr int teeth = 8;
    Shape g = circle(c, u(17.5));
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * pi / teeth;
        g = unite(g, rotated(rounded_rect(c + polar(u(20.5), a), Vec{5.5, 5} * k, u(2)),
                             c + polar(u(20.5), a), a));
    }
    return subtract(g, circle(c, u(7.5)));
}

Shape cart(Vec c, double k) {
    const Units u{c, k};
    const Shape handle = polyline({u(-30, -19), u(-23, -19), u(-16, 10), u(19, 10)}, u(3.4));
    Shape basket = rounded(poly(u, {{-21, -11}, {26, -11}, {21, 5}, {-17, 5}}), u(2));
    for (const double x : {-5.0, 9.0}) basket = subtract(basket, capsule(u(x, -6), u(x - 0.6, 0), u(1.7)));
    const Shape wheels = unite(circle(u(-11, 20), u(5)), circle(u(15, 20), u(5)));
    return unite(unite(handle, basket), wheels);
}

Shape trophy(Vec c, double k) {
    const Units u{c, k};
    const Shape bowl = intersect(ellipse(u(0, -23), Vec{18, 27} * k), half_plane(u(0, -22), {0, -1}));
    const Shape rim = rounded_rect(u(0, -22), Vec{19.5, 3} * k, u(2));
    const Shape handles = unite(arc(u(-17, -13), u(7.5), pi / 2, 3 * pi / 2, u(4.5)),
                                arc(u(17, -13), u(7.5), -pi / 2, pi / 2, u(4.5)));
    const Shape stem = polygon({u(-3.5, 3), u(3.5, 3), u(5, 15), u(-5, 15)});
    const Shape base = rounded_rect(u(0, 19), Vec{13, 4.5} * k, u(2));
    return unite(unite(unite(bowl, rim), handles), unite(stem, base));
}

Shape star(Vec c, double k) {
    return rounded(ag::star(c + Vec{0, 1.5} * k, 25 * k, 11 * k, 5, -pi / 2), 3 * k);
}

Shape podium(Vec c, double k) {
    const Units u{c, k};
    // Second, first and third place, standing on one floor.
    constexpr double floor = 22, width = 7;
    const auto step = [&](double x, double height) {
        return rounded_rect(u(x, floor - height / 2), Vec{width, height / 2} * k, u(2.5));
    };
    return unite(unite(step(-17, 24), step(0, 38)), step(17, 15));
}

Shape share(Vec c, double k) {
    const Units u{c, k};
    const Vec top = u(13, -15), left = u(-14, 0), bottom = u(13, 15);
    const Shape links = unite(capsule(left, top, u(3.2)), capsule(left, bottom, u(3.2)));
    return unite(links, unite(unite(circle(top, u(8)), circle(left, u(8))), circle(bottom, u(8))));
}

Shape heart(Vec c, double k) {
    // The classic heart curve, traced as a polygon.
    std::vector<Vec> outline;
    constexpr int steps = 96;
    const double scale = 1.55 * k;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * pi * i / steps, s = std::sin(t);
        const double x = 16 * s * s * s;
        const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        outline.push_back(c + Vec{x * scale, (y + 2.5) * scale});
    }
    return rounded(polygon(std::move(outline)), 1.5 * k);
}

Shape clapper(Vec c, double k) {
    const Units u{c, k};
    Shape board = rounded_rect(u(0, 7), Vec{22, 14} * k, u(3));
    board = subtract(board, rounded(poly(u, {{-5, -0.5}, {-5, 14.5}, {8, 7}}), u(1.5)));  // a play sign
    // The clap stick, raised at its left hinge, with its stripes cut out.
    const Vec hinge = u(-22, -9);
    Shape stick = rounded_rect(u(0, -13), Vec{22, 4.5} * k, u(1.5));
    for (const double x : {-12.0, 0.0, 12.0})
        stick = subtract(stick, poly(u, {{x - 2, -18}, {x + 4, -18}, {x + 1, -8}, {x - 5, -8}}));
    stick = rotated(stick, hinge, -0.32);
    return unite(unite(board, stick), circle(hinge + Vec{2.5, -0.5} * k, u(3.2)));
}

Shape pause(Vec c, double k) {
    const Units u{c, k};
    return unite(rounded_rect(u(-7, 0), Vec{4, 12} * k, u(2.5)),
                 rounded_rect(u(7, 0), Vec{4, 12} * k, u(2.5)));
}

Shape back(Vec c, double k) {
    const Units u{c, k};
    return unite(polyline({u(1, -11), u(-10, 0), u(1, 11)}, u(3.6)), capsule(u(-9, 0), u(11, 0), u(3.6)));
}

Shape check(Vec c, double k) {
    const Units u{c, k};
    // The short stroke dips below centre and the long one rises past it, so the mark sits balanced.
    return polyline({u(-21, 1), u(-7, 15), u(22, -14)}, u(6));
}

Shape cross(Vec c, double k) {
    const Units u{c, k};
    return unite(capsule(u(-15, -15), u(15, 15), u(6)), capsule(u(-15, 15), u(15, -15), u(6)));
}

}  // namespace ag::glyph
