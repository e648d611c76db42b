// Bursts, the cut's streak, particles and the hero's menu decorations. All white: the game
// tints block bursts and particles with the colour they come from.
#include <algorithm>
#include <cmath>
#include <string>

#include "makers.h"

namespace ag {

namespace {

// Fast at first, then settling: t = 0.5 already gives 0.875.
double ease_out(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// A fixed scatter: the same shards in every build, looking random.
double scatter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so the values are the same on platforms with the
    // same unsigned width. A different salt gives the same shard another, unrelated-looking value.
    const unsigned h = (static_cast<unsigned>(i) * 2654435761u) ^ (static_cast<unsigned>(salt) * 40503u);
    // The remainder runs from 0 to 999, so the result covers 0..1 with both ends included.
    return ((h >> 8) % 1000) / 999.0;
}

void add_glow(Canvas& c, const Canvas& shapes, int radius, double opacity) {
    // The blurred copy goes down first so that the sharp shapes stay crisp on top. This needs them
    // on a canvas of their own, otherwise the blur would pick up whatever c already holds.
    c.fill(blur(shapes.alpha(), radius), {0, 0}, solid(white()), opacity);
    c.draw(shapes, {0, 0});
}

// A triangle whose long tip points along +x at angle 0, so passing the flight angle makes it point
// outwards.
Shape shard(Vec at, double size, double angle) {
    return rotated(polygon({at + Vec{size, 0}, at + Vec{-size * 0.6, size * 0.45},
                            at + Vec{-size * 0.4, -size * 0.5}}),
                   at, angle);
}

// ring_width is the starting thickness; burst_frame thins it over time, down to 1 px at the least.
struct Burst {
    int frames, size;
    int shards;
    double ring_width;
    bool second_ring, sparkles;
};

// A quick flash and ring with shards thrown outwards, fading as it grows.
void burst_frame(Canvas& c, const Burst& b, int frame) {
    // Samples the middle of each frame. With 16 frames t runs from about 0.03 to 0.97, so the
    // first frame is already visible and fade does not reach zero.
    const double t = (frame + 0.5) / b.frames;
    const double half = b.size / 2.0, reach = half * 0.9;
    const Vec centre{half, half};
    const double fade = std::pow(1 - t, 1.3);
    Canvas shapes(b.size, b.size);
    // The flash's opacity falls to zero just as t reaches 0.35, so it ends without a jump.
    if (t < 0.35)
        shapes.fill(circle(centre, reach * (0.18 + 0.5 * t)),
                    radial(centre, reach * 0.4, white(), white(0.2)), 1 - t / 0.35);
    const double r = reach * (0.2 + 0.8 * ease_out(t));
    shapes.fill(ring(centre, r, std::max(1.0, b.ring_width * (1 - t))), white(fade));
    if (b.second_ring)
        shapes.fill(ring(centre, r * 0.72, std::max(1.0, b.ring_width * 0.5 * (1 - t))), white(fade * 0.6));
    for (int i = 0; i < b.shards; ++i) {
        // Each shard owns an equal slice and strays by at most 35% of it, so directions stay
        // spread out. With 8 shards that is up to 15.75 degrees within a 45 degree slice.
        const double angle = 2 * pi * (i + 0.35 * scatter(i, 1)) / b.shards;
        // The largest value is reach * 1.05, about 0.945 of the half size, which keeps shard
        // centres inside the frame.
        const double d = reach * (0.3 + 0.7 * ease_out(t)) * (0.7 + 0.35 * scatter(i, 2));
        const double s = b.size * 0.055 * (0.7 + 0.6 * scatter(i, 3)) * (1 - 0.6 * t);
        const Vec at = centre + polar(d, angle);
        if (b.sparkles && i % 2)
            shapes.fill(star(at, s * 1.4, s * 0.4, 4, angle), white(fade));
        else
            shapes.fill(shard(at, s, angle + t * 3 * (scatter(i, 4) - 0.5)), white(fade));
    }
    // The glow scales with the sprite: radius 4 at size 256, 8 at 512.
    add_glow(c, shapes, std::max(2, b.size / 64), 0.5);
}

// The callback holds b by reference, so it must not be called after this function returns.
void explosion(Output& out, const std::string& name, const Burst& b) {
    const double half = b.size / 2.0;
    out.sprite(name, b.frames, b.size, b.size, {half, half},
               [&](Canvas& c, int frame) { burst_frame(c, b, frame); });
}

void particle(Canvas& c, int frame) {
    constexpr Vec centre{32, 32};
    switch (frame) {
        // Fades to transparent white, not transparent black, so the rim does not turn grey.
        case 0: c.fill(circle(centre, 26), radial(centre, 26, white(), white(0))); break;
        case 1: c.fill(ring(centre, 22, 7), white()); break;
        case 2: c.fill(rounded(shard(centre, 24, -0.4), 1.5), white()); break;
        default: c.fill(rounded(star(centre, 28, 10, 5, -pi / 2), 1.5), white()); break;
    }
}

constexpr int slide_frames = 24;
constexpr double slide_length = 372, slide_middle = 12;

// The cut's slash: shoots out along its length, then thins and fades from its tail.
void slide(Canvas& c, int frame) {
    // Dividing by one less than the frame count makes the last frame land on t = 1, where the
    // opacity is zero.
    const double t = static_cast<double>(frame) / (slide_frames - 1);
    constexpr double grow = 0.3;
    const double head = slide_length * ease_out(std::min(1.0, t / grow));
    // Stays at 0 while the head is still shooting out, then runs to 1. By frame 7 (t = 0.304) the
    // head is at full length and the tail has begun to follow.
    const double after = std::max(0.0, (t - grow) / (1 - grow));
    const double tail = slide_length * 0.7 * after * after;
    const double thickness = 7 * (1 - after) + 0.8;
    const double opacity = 1 - after * after;
    // Frame 0 has no length yet, so it stays blank.
    if (head - tail < 2) return;
    std::vector<Vec> outline;
    constexpr int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps;
        // The sine closes both ends to a point, and the power of 0.7 moves the widest place to
        // about 37% of the way from the tail. At most it reaches 7.8 px from the middle, which
        // leaves 4.2 px of the 24 px strip for the glow.
        outline.push_back(
            {tail + (head - tail) * u, slide_middle - thickness * std::sin(pi * std::pow(u, 0.7))});
    }
    // Runs back along the other side, so that the points form one closed loop.
    for (int i = steps; i >= 0; --i) {
        const double u = static_cast<double>(i) / steps;
        outline.push_back(
            {tail + (head - tail) * u, slide_middle + thickness * std::sin(pi * std::pow(u, 0.7))});
    }
    Canvas shapes(static_cast<int>(slide_length), 24);
    shapes.fill(polygon(std::move(outline)), white(opacity));
    add_glow(c, shapes, 3, 0.8);
}

// Two dashed halos that turn opposite ways around the hero in the menu.
void decor_circle(Canvas& c, int frame) {
    constexpr Vec centre{128, 128};
    if (frame == 0) {
        constexpr int dashes = 16;
        for (int i = 0; i < dashes; ++i) {
            const double a = i * 2 * pi / dashes;
            // A dash fills 55% of its slot, and its round ends add 2 px each.
            c.fill(arc(centre, 118, a, a + 2 * pi / dashes * 0.55, 4), white(0.35));
        }
    } else {
        constexpr int dots = 24;
        for (int i = 0; i < dots; ++i)
            c.fill(circle(centre + polar(100, i * 2 * pi / dots), i % 3 ? 2.5 : 4.5), white(0.3));
        for (int i = 0; i < 3; ++i) {
            const double a = i * 2 * pi / 3;
            c.fill(arc(centre, 100, a + 0.3, a + 1.6, 2), white(0.2));
        }
    }
}

// The cut line's dashes: a short bar at rest, breaking into a dot as it pulses.
void cut_dash(Canvas& c, int frame) {
    constexpr Vec centre{8, 8};
    // Shrinks from 4.5 at frame 0 to 0.75 at frame 5, nearly a dot. The 6 must match the frame
    // count registered in make_effects.
    const double half = 4.5 * (1 - frame / 6.0);
    c.fill(capsule(centre - Vec{half, 0}, centre + Vec{half, 0}, 2.6), white());
}

}  // namespace

// The sizes and frame counts given here must agree with what the drawing functions assume, since
// they use fixed coordinates and frame numbers.
void make_effects(Output& out) {
    out.sprite("s_particle", 4, 64, 64, {32, 32}, particle);
    out.sprite("s_eff_slide", slide_frames, static_cast<int>(slide_length), 24, {0, slide_middle}, slide);
    explosion(
        out, "s_eff_explosion",
        {.frames = 16, .size = 256, .shards = 8, .ring_width = 16, .second_ring = false, .sparkles = false});
    explosion(
        out, "s_mini_explosion",
        {.frames = 12, .size = 400, .shards = 10, .ring_width = 14, .second_ring = false, .sparkles = true});
    explosion(
        out, "s_macro_explosion",
        {.frames = 10, .size = 512, .shards = 14, .ring_width = 28, .second_ring = true, .sparkles = false});
    out.sprite("s_decor_circles", 2, 256, 256, {128, 128}, decor_circle);
    out.sprite("s_delete_line", 6, 16, 16, {8, 8}, cut_dash);
}

}  // namespace ag
