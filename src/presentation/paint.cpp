#include "presentation/paint.h"

#include <cmath>

#include "core/process.h"
#include "engine/room.h"
#include "engine/runtime.h"

namespace {

// In front of the shaft (1000), behind everything of the play.
constexpr int paint_depth = 900;
// Just behind the hero (0) and its ropes (1), so that the drops fly out from behind it.
constexpr int drop_depth = 2;
// The mask lies a little down and to the right of the paint, so each window shows a thin
// lip of the sheet along its top and left edges.
constexpr double mask_offset = 2;

constexpr int hue_steps = 256;
constexpr int paint_saturation = 200, paint_value = 200;  // of 255

constexpr double art_scale = 0.5;
constexpr double drop_radius = 5;
constexpr double drop_vx_min = -300, drop_vx_max = 300;  // pixels a second
constexpr double drop_vy_min = -800, drop_vy_max = 300;  // mostly upward
constexpr int splat_turns = 359;                         // whole degrees

// Hue, saturation and value all on 0 to 255, as the paint's colour cycle counts them.
eng::Colour colour_hsv(int hue, int saturation, int value) {
    const double s = saturation / 255.0, v = value / 255.0;
    const double h = hue / 255.0 * 6;
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const auto byte = [](double c) { return static_cast<std::uint8_t>(std::lround(c * 255)); };
    return {byte(rgb[sector][0]), byte(rgb[sector][1]), byte(rgb[sector][2])};
}

eng::Colour paint_colour(eng::Room& room) {
    const o_SURF* canvas = room.first<o_SURF>();
    return canvas ? canvas->colour_change : eng::c_white;
}

}  // namespace

bool paint_canvas_exists(eng::Room& room) { return room.exists<o_SURF>(); }

void throw_paint_drops(eng::Room& room, double x, double y) {
    for (int i = 0; i < paint_drops_per_throw; ++i) room.create<o_drop>(x, y);
}

void o_SURF::on_create() { depth = paint_depth; }

void o_SURF::on_update() {
    colour_timer = (colour_timer + 1) % hue_steps;
    colour_change = colour_hsv(colour_timer, paint_saturation, paint_value);
}

void o_SURF::on_draw(eng::Draw& d) {
    draw_paint(d);
    draw_mask(d);
}

void o_SURF::on_step_end() {
    room().each<o_splat>([&](o_splat& s) {
        marks.push_back(
            {s.sprite_index, s.x, s.y, s.image_xscale, s.image_yscale, s.image_angle, colour_change});
        s.destroy();
    });
}

// A fresh sheet shows nothing in the frame it is made; marks wait for the next. A sheet made
// again after the renderer lost it starts clear: the marks painted before are gone with it.
void o_SURF::draw_paint(eng::Draw& d) {
    if (!surf) {
        surf = d.make_canvas(room().width(), room().height());
        d.clear(surf, MAIN_COLOUR, 1);
        return;
    }
    if (painted < marks.size()) {
        d.draw_into(surf, [&] {
            for (; painted < marks.size(); ++painted) {
                const Mark& m = marks[painted];
                d.sprite(m.sprite, 0, m.x, m.y, m.xscale, m.yscale, m.angle, m.colour, 1);
            }
        });
    }
    d.canvas(surf, 0, 0, 1);
}

// The mask records the solid things where they stood when it was made; it is made again only
// after the renderer lost it.
void o_SURF::draw_mask(eng::Draw& d) {
    if (!mask_surf) {
        mask_surf = d.make_canvas(room().width(), room().height());
        d.clear(mask_surf, MAIN_COLOUR, 1);
        room().each<o_par_solid>([&](const o_par_solid& b) {
            d.erase(mask_surf, b.sprite_index, 0, b.x, b.y, b.image_xscale, b.image_yscale, 0);
        });
        return;
    }
    d.canvas(mask_surf, mask_offset, mask_offset, 1);
}

void o_drop::on_create() {
    depth = drop_depth;
    sprite_index = process.art.s_drop;
    image_xscale = image_yscale = art_scale;
    mask = eng::Mask::circle(drop_radius / art_scale);
    // It passes through everything: only its overlap with a solid thing counts.
    body = room().world().create_body({.type = eng::BodyType::dynamic,
                                       .x = x,
                                       .y = y,
                                       .shape = eng::Shape::circle(drop_radius),
                                       .fixed_rotation = true,
                                       .collides_with = 0,
                                       .owner = id});
    eng::Random& rng = runtime().rng();
    const double vx = rng.real(drop_vx_min, drop_vx_max);
    const double vy = rng.real(drop_vy_min, drop_vy_max);
    room().world().set_velocity(body, {vx, vy});
}

void o_drop::on_update() {
    if (!room().first_overlapping<o_par_solid>(*this)) return;
    room().create<o_splat>(x, y);
    destroy();
}

// In flight it wears the colour it will paint.
void o_drop::on_draw(eng::Draw& d) {
    d.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, 0, paint_colour(room()), 1);
}

void o_splat::on_create() {
    sprite_index = process.art.s_splat;
    image_xscale = image_yscale = art_scale;
    image_angle = runtime().rng().integer(0, splat_turns);
}
