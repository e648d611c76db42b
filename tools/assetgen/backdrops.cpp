// The shaft behind the play: the backdrop tile and the side decorations of each mode.
#include <cmath>

#include "makers.h"

namespace ag {

namespace {

constexpr int back_w = 384, back_h = 512;

// Smooth noise that wraps at the tile's edges, so stacked tiles show no seam.
double tiled_noise(Vec p, int cells_x, int cells_y, unsigned salt) {
    const double cx = back_w / static_cast<double>(cells_x), cy = back_h / static_cast<double>(cells_y);
    const double gx = p.x / cx, gy = p.y / cy;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const auto corner = [&](int i, int j) {
        const unsigned h = static_cast<unsigned>((i % cells_x + cells_x) % cells_x) * 73856093u ^
                           static_cast<unsigned>((j % cells_y + cells_y) % cells_y) * 19349663u ^ salt * 83492791u;
        return ((h * 2654435761u) >> 16 & 0xffff) / 65535.0;
    };
    const double fx = smoothstep(0, 1, gx - ix), fy = smoothstep(0, 1, gy - iy);
    const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * fx;
    const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

Rgba shaft_colour(Vec p) {
    const Rgba middle = rgb(58, 26, 82), edge = rgb(30, 13, 46);
    const double across = std::abs(p.x / back_w - 0.5) * 2;
    // A slow swell along the height, one period per tile, so the gradient tiles too.
    const double swell = 0.5 + 0.5 * std::cos(2 * pi * p.y / back_h);
    Rgba c = mix(middle, edge, smoothstep(0.1, 1.1, across) * 0.85 + 0.1 * swell);
    const double grain = tiled_noise(p, 6, 8, 1) * 0.6 + tiled_noise(p, 24, 32, 2) * 0.4 - 0.5;
    c = mix(c, grain > 0 ? rgb(90, 50, 120) : rgb(10, 4, 20), std::abs(grain) * 0.12);
    // Half a step of dither hides the banding of so gentle a gradient in 8 bits.
    const unsigned h = (static_cast<unsigned>(p.x) * 1973u + static_cast<unsigned>(p.y) * 9277u) * 2654435761u;
    const double dither = (((h >> 20) & 0xff) / 255.0 - 0.5) / 255.0;
    return {c.r + dither, c.g + dither, c.b + dither, 1};
}

void main_back(Canvas& c) {
    c.fill(rounded_rect({back_w / 2.0, back_h / 2.0}, {back_w / 2.0 + 1, back_h / 2.0 + 1}, 0), shaft_colour);
    // Faint soft bubbles drifting up the shaft; each drawn again a tile away so they wrap.
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + std::fmod(i * 137.0, back_w - 80), y = std::fmod(i * 211.0 + 60, back_h);
        const double r = 10 + std::fmod(i * 23.0, 26);
        for (const double wrap : {-back_h, 0, back_h})
            c.fill(circle({x, y + wrap}, r), radial({x, y + wrap}, r, white(0.05), white(0.01)));
    }
}

constexpr int side_w = 40, side_h = 440;
constexpr Vec side_middle{side_w / 2.0, side_h / 2.0};
const Rgba decor = white(0.42), decor_faint = white(0.22);

// Classic: a diamond every step, small beads between.
void side_classic(Canvas& c) {
    const Shape diamond = polygon({side_middle + Vec{0, -34}, side_middle + Vec{15, 0}, side_middle + Vec{0, 34}, side_middle + Vec{-15, 0}});
    c.fill(outline(diamond, 3.5), decor);
    c.fill(rounded(polygon({side_middle + Vec{0, -16}, side_middle + Vec{7, 0}, side_middle + Vec{0, 16}, side_middle + Vec{-7, 0}}), 1), decor);
    for (const double y : {0.0, 110.0, 330.0, 440.0}) c.fill(circle({side_middle.x, y}, 3.5), decor_faint);
}

// Time: ladder rungs between two thin rails, a tick half-way.
void side_time(Canvas& c) {
    for (const double x : {7.0, 33.0}) c.fill(rounded_rect({x, side_h / 2.0}, {1.5, side_h / 2.0 + 2}, 0), decor_faint);
    c.fill(capsule({7, side_middle.y}, {33, side_middle.y}, 4), decor);
    for (const double x : {7.0, 33.0}) c.fill(circle({x, side_middle.y}, 5.5), decor);
    for (const double y : {0.0, side_h * 1.0}) c.fill(capsule({12, y}, {28, y}, 2), decor_faint);
}

}  // namespace

void make_backdrops(Output& out) {
    out.sprite("b_main_back", back_w, back_h, {0, 0}, main_back);
    out.sprite("b_side_classic", side_w, side_h, {0, 0}, side_classic);
    out.sprite("b_side_time", side_w, side_h, {0, 0}, side_time);
}

}  // namespace ag
