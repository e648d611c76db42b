// The shaft behind the play: the backdrop, the strips beside the walls, the walls and the side
// decorations of each mode.
#include <cmath>

#include "makers.h"

namespace ag {

namespace {

// The backdrop is stretched over the whole view, which the game draws from a 683 x 1024
// picture; its look is laid out on the view's own 384 x 512 and mapped onto the picture.
constexpr int back_w = 683, back_h = 1024;
constexpr double view_w = 384, view_h = 512;
constexpr double to_view_x = view_w / back_w, to_view_y = view_h / back_h;

// Smooth noise that wraps at the view's edges.
double tiled_noise(Vec p, int cells_x, int cells_y, unsigned salt) {
    const double cx = view_w / cells_x, cy = view_h / cells_y;
    const double gx = p.x / cx, gy = p.y / cy;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const auto corner = [&](int i, int j) {
        const unsigned h = static_cast<unsigned>((i % cells_x + cells_x) % cells_x) * 73856093u ^
                           static_cast<unsigned>((j % cells_y + cells_y) % cells_y) * 19349663u ^
                           salt * 83492791u;
        return ((h * 2654435761u) >> 16 & 0xffff) / 65535.0;
    };
    const double fx = smoothstep(0, 1, gx - ix), fy = smoothstep(0, 1, gy - iy);
    const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * fx;
    const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

Rgba shaft_colour(Vec pixel) {
    const Vec p{pixel.x * to_view_x, pixel.y * to_view_y};
    const Rgba middle = rgb(58, 26, 82), edge = rgb(30, 13, 46);
    const double across = std::abs(p.x / view_w - 0.5) * 2;
    // A slow swell along the height.
    const double swell = 0.5 + 0.5 * std::cos(2 * pi * p.y / view_h);
    Rgba c = mix(middle, edge, smoothstep(0.1, 1.1, across) * 0.85 + 0.1 * swell);
    const double grain = tiled_noise(p, 6, 8, 1) * 0.6 + tiled_noise(p, 24, 32, 2) * 0.4 - 0.5;
    c = mix(c, grain > 0 ? rgb(90, 50, 120) : rgb(10, 4, 20), std::abs(grain) * 0.12);
    // Half a step of dither hides the banding of so gentle a gradient in 8 bits.
    const unsigned h =
        (static_cast<unsigned>(pixel.x) * 1973u + static_cast<unsigned>(pixel.y) * 9277u) * 2654435761u;
    const double dither = (((h >> 20) & 0xff) / 255.0 - 0.5) / 255.0;
    return {c.r + dither, c.g + dither, c.b + dither, 1};
}

void main_back(Canvas& c) {
    c.fill(rounded_rect({back_w / 2.0, back_h / 2.0}, {back_w / 2.0 + 1, back_h / 2.0 + 1}, 0), shaft_colour);
    // Faint soft bubbles drifting up the shaft, round once the picture is squeezed onto the view.
    for (int i = 0; i < 9; ++i) {
        const double x = (40 + std::fmod(i * 137.0, view_w - 80)) / to_view_x;
        const double y = std::fmod(i * 211.0 + 60, view_h) / to_view_y;
        const double r = 10 + std::fmod(i * 23.0, 26);
        const Vec radii{r / to_view_x, r / to_view_y};
        c.fill(ellipse({x, y}, radii), [=](Vec p) {
            const double d = length({(p.x - x) / radii.x, (p.y - y) / radii.y});
            return mix(white(0.05), white(0.01), std::min(d, 1.0));
        });
    }
}

// The strip beside each wall, drawn at half its width and stretched to the view's height: a
// channel sunk a shade below the shaft, from the wall's face to just past the side
// decorations. It darkens what lies behind it rather than covering it, so the backdrop's
// gradient and texture run on through it. Like the backdrop it belongs to the view, so it has
// nothing that would stand still while the decorations scroll: its shading runs across it.
constexpr int gap_w = 84, gap_h = 1024;
const Rgba gap_shadow = rgb(10, 3, 20);
// The groove the decorations run in: x 23 to 43 of the view, 16 to 36 from the wall's face.
constexpr double groove_middle = 52, groove_half = 22, groove_softness = 3;
constexpr double wall_shadow_reach = 16;

double gap_darkness(Vec p) {
    const double across = p.x / gap_w;  // 0 at the wall, 1 towards the shaft
    double dark = 0.34 + 0.16 * (1 - across);
    dark += 0.22 * (1 - smoothstep(0, wall_shadow_reach, p.x));  // the wall's own shadow
    dark += 0.08 * smoothstep(groove_half + groove_softness, groove_half - groove_softness,
                              std::abs(p.x - groove_middle));
    // Deeper towards the view's top and bottom, as the backdrop swells.
    const double down = p.y / gap_h;
    dark += 0.1 * (1 - smoothstep(0, 0.15, down)) + 0.1 * smoothstep(0.85, 1, down);
    return std::min(dark, 0.85);
}

// A band running the strip's whole height, from x0 to x1.
Shape column(double x0, double x1) {
    return rounded_rect({(x0 + x1) / 2, gap_h / 2.0}, {(x1 - x0) / 2, gap_h / 2.0 + 2}, 0);
}

void gap(Canvas& c) {
    c.fill(column(0, gap_w), [](Vec p) {
        return Rgba{gap_shadow.r, gap_shadow.g, gap_shadow.b, gap_darkness(p)};
    });
    // The groove's edges catch the light on the shaft's side and fall into shade on the wall's.
    c.fill(column(groove_middle - groove_half - 1, groove_middle - groove_half + 1), rgb(4, 0, 10, 0.18));
    c.fill(column(groove_middle + groove_half - 1, groove_middle + groove_half + 1), white(0.05));
    // A bevelled lip where the strip meets the shaft: a dark line, then a light one.
    c.fill(column(gap_w - 5, gap_w - 3), rgb(4, 0, 10, 0.22));
    c.fill(column(gap_w - 2.5, gap_w), white(0.09));
}

// A side wall at full size: 7 pixels, taller than any phone's view. A rounded rail, brightest
// along its middle and greyer towards its crisp faces, the same both ways, as the right wall is
// the same picture unmirrored. White and greys: the walls are tinted neutral when colourless.
constexpr int mini_wall_w = 7, mini_wall_h = 1280;

void mini_wall(Canvas& c) {
    const Shape wall =
        rounded_rect({mini_wall_w / 2.0, mini_wall_h / 2.0}, {mini_wall_w / 2.0, mini_wall_h / 2.0 + 2}, 0);
    c.fill(wall, [](Vec p) {
        const double from_middle = std::abs(p.x - mini_wall_w / 2.0) / (mini_wall_w / 2.0);
        const double face = smoothstep(0.7, 1, from_middle);
        return grey(1 - 0.14 * from_middle * from_middle - 0.2 * face);
    });
}

// One tile of a side decoration: 220 pixels of the view at half size, one above the other.
// Nothing crosses its top or bottom edge but what runs the whole height, so no mark is ever
// cut in two where tiles meet; the small marks stand every quarter of a tile between.
constexpr int side_w = 40, side_h = 440;
constexpr Vec side_middle{side_w / 2.0, side_h / 2.0};
constexpr double side_mark_ys[] = {55, 165, 275, 385};
const Rgba decor = white(0.42), decor_faint = white(0.22);

// A faint glow behind a tile's centrepiece, tall and narrow so that it fades out well inside
// the picture's sides.
void halo(Canvas& c, double height) {
    const Vec radii{side_w / 2.0 - 1, height};
    c.fill(ellipse(side_middle, radii), [=](Vec p) {
        const double d = length({(p.x - side_middle.x) / radii.x, (p.y - side_middle.y) / radii.y});
        return white(0.09 * (1 - smoothstep(0, 1, d)));
    });
}

// Classic: a diamond every tile, small beads between.
void side_classic(Canvas& c) {
    halo(c, 48);
    const Shape diamond = polygon({side_middle + Vec{0, -34}, side_middle + Vec{15, 0},
                                   side_middle + Vec{0, 34}, side_middle + Vec{-15, 0}});
    c.fill(outline(diamond, 3.5), decor);
    c.fill(rounded(polygon({side_middle + Vec{0, -16}, side_middle + Vec{7, 0}, side_middle + Vec{0, 16},
                            side_middle + Vec{-7, 0}}),
                   1),
           decor);
    for (const double y : side_mark_ys) c.fill(circle({side_middle.x, y}, 3.5), decor_faint);
}

// Time: a ladder, two thin rails with a bold rung every tile and faint ticks between.
void side_time(Canvas& c) {
    halo(c, 30);
    for (const double x : {7.0, 33.0})
        c.fill(rounded_rect({x, side_h / 2.0}, {1.5, side_h / 2.0 + 2}, 0), decor_faint);
    c.fill(capsule({7, side_middle.y}, {33, side_middle.y}, 4), decor);
    for (const double x : {7.0, 33.0}) c.fill(circle({x, side_middle.y}, 5.5), decor);
    for (const double y : side_mark_ys) c.fill(capsule({12, y}, {28, y}, 2), decor_faint);
}

}  // namespace

void make_backdrops(Output& out) {
    out.sprite("b_main_back", back_w, back_h, {0, 0}, main_back);
    out.sprite("b_gap", gap_w, gap_h, {0, 0}, gap);
    out.sprite("b_mini_wall", mini_wall_w, mini_wall_h, {0, 0}, mini_wall);
    out.sprite("b_side_classic", side_w, side_h, {0, 0}, side_classic);
    out.sprite("b_side_time", side_w, side_h, {0, 0}, side_time);
}

}  // namespace ag
