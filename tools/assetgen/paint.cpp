// The paint canvas's drops and splats. White: the game tints them with the paint colour of
// the moment.
#include <cmath>

#include "makers.h"

namespace ag {

namespace {

constexpr int drop_size = 20;
constexpr Vec drop_middle{drop_size / 2.0, drop_size / 2.0};

void drop(Canvas& c) {
    c.fill(circle(drop_middle, 8), radial(drop_middle + Vec{2, 2}, 10, white(), grey(0.78)));
    c.fill(circle(drop_middle + Vec{-3, -3}, 2.5), white());
}

constexpr int splat_size = 96;
constexpr Vec splat_middle{splat_size / 2.0, splat_size / 2.0};

// The same irregular splash every build: lobes round a middle, a few flung droplets beyond.
double wobble(int i, unsigned salt) {
    const unsigned h = (static_cast<unsigned>(i) * 2654435761u) ^ (salt * 40503u);
    return ((h >> 8) & 0xffff) / 65535.0;
}

void splat(Canvas& c) {
    constexpr int lobes = 9;
    Shape blot = circle(splat_middle, 20);
    for (int i = 0; i < lobes; ++i) {
        const double a = i * 2 * pi / lobes + wobble(i, 1) * 0.5;
        const double reach = 16 + wobble(i, 2) * 10;
        blot = unite(blot, capsule(splat_middle, splat_middle + polar(reach, a), 6 + wobble(i, 3) * 6));
    }
    c.fill(rounded(blot, 1.5), white());
    constexpr int droplets = 6;
    for (int i = 0; i < droplets; ++i) {
        const double a = (i + wobble(i, 4)) * 2 * pi / droplets;
        c.fill(circle(splat_middle + polar(34 + wobble(i, 5) * 9, a), 2.5 + wobble(i, 6) * 3), white());
    }
}

}  // namespace

void make_paint(Output& out) {
    out.sprite("s_drop", drop_size, drop_size, drop_middle, drop);
    out.sprite("s_splat", splat_size, splat_size, splat_middle, splat);
}

}  // namespace ag
