#include "play/blocks.h"

#include <cmath>

#include "core/globals.h"
#include "core/layout.h"
#include "core/process.h"
#include "core/spring.h"
#include "engine/mask.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/colour_marks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/generator.h"
#include "play/hero.h"
#include "play/physics_layers.h"
#include "play/run_state.h"

namespace {

// Every block sprite is drawn at half its size; masks scale with the image, so they are
// given at the sprite's full size.
constexpr double art_scale = 0.5;
constexpr double colour_block_size = 64;
constexpr double temp_block_w = 64, temp_block_h = 32;

constexpr double drift_min = 0.5, drift_max = 1.2;
// How close a lesson's block comes to the hero before it turns back.
constexpr double give_way_gap = 4;
constexpr double temp_drift_min = 0.4, temp_drift_max = 1;
constexpr int fast_created_factor = 2;
constexpr double facing_right = 0, facing_left = 180;
constexpr double facing_turn = 0.2;
constexpr double pop_step = 0.03;

constexpr int wall_check_first = 1, wall_check_every = 10;
// How far below the view's bottom a wall segment may fall behind before it climbs.
constexpr double wall_lag = 512;

constexpr std::uint16_t hit_by_hero_and_hooks = layer::hero | layer::hook;

void half_size_art(eng::Instance& inst, eng::SpriteId sprite, double w, double h) {
    inst.sprite_index = sprite;
    inst.image_xscale = inst.image_yscale = art_scale;
    inst.mask = eng::Mask::box(w / art_scale, h / art_scale);
}

eng::Body block_body(eng::Instance& inst, eng::BodyType type, double w, double h, std::uint16_t category,
                     std::uint16_t collides_with) {
    return inst.room().world().create_body({.type = type,
                                            .x = inst.x,
                                            .y = inst.y,
                                            .shape = eng::Shape::box(w, h),
                                            .fixed_rotation = true,
                                            .category = category,
                                            .collides_with = collides_with,
                                            .owner = inst.id});
}

void set_horizontal_speed(eng::Instance& inst, double px_per_frame) {
    inst.room().world().set_velocity(inst.body, {px_per_frame * eng::frames_per_second, 0});
}

double random_drift() { return shaft_random().real(drift_min, drift_max); }

bool classic_mode() {
    const o_control* control = run_controller();
    return !control || classic_rules(control->MODE_TYPE);
}

// Over a paint canvas, walls and spikes are seen only where paint has found them.
void draw_unless_painted_over(const eng::Instance& block, eng::Draw& d) {
    if (!paint_canvas_exists(block.room())) block.draw_self(d);
}

}  // namespace

void o_block::on_create() {
    half_size_art(*this, process.art.s_block, wall_width, wall_segment_height);
    body = block_body(*this, eng::BodyType::static_body, wall_width, wall_segment_height, layer::block,
                      hit_by_hero_and_hooks);
    if (colour_holder()) image_blend = wall_colour();
    timer[0] = wall_check_first;
}

void o_block::on_timer(int n) {
    if (n != 0) return;
    timer[0] = wall_check_every;
    const eng::ViewRect& view = room().view;
    if (y - wall_lag > view.y + view.h) move_to(x, y - wall_column_height);
}

void o_block::on_draw(eng::Draw& d) { draw_unless_painted_over(*this, d); }

void o_block_colour::on_create() {
    h = random_drift() * (shaft_random().coin() ? 1 : -1);
    extra_h = run_state().perks.fast ? fast_created_factor : 1;
    image_blend =
        colour_holder() && !run_state().perks.colourless && classic_mode() ? random_block_colour() : colour_n;
    angle = 0;
    clamped = false;
    scale_n = scale_timer = 1;
    still = false;
    half_size_art(*this, process.art.s_block_colour, colour_block_size, colour_block_size);
    body = block_body(*this, eng::BodyType::kinematic, colour_block_size, colour_block_size, layer::block,
                      hit_by_hero_and_hooks);
}

void o_block_colour::on_update() {
    if (x <= block_bounce_left || x >= block_bounce_right) {
        const bool at_left = x <= block_bounce_left;
        h = h > 0 ? -random_drift() : random_drift();
        move_to(at_left ? block_bounce_left : block_bounce_right, y);
    }
    if (!still && lesson_run() && closing_on_hero()) h = -h;
    if (!still) set_horizontal_speed(*this, h * run_state().block_speed * extra_h);
    // The angle runs straight between its two values, so a turn sweeps through the top.
    if (!clamped) angle = eng::smooth_approach(angle, h > 0 ? facing_right : facing_left, facing_turn);
    if (scale_timer < 1) {
        scale_timer = jfx_timer_one(scale_timer, pop_step);
        scale_n = spring_pop(scale_timer);
    }
}

// A lesson gives way to a learner: a block turns back short of the hero in its row, which it
// would otherwise press into a wall while the learner is still copying the cut that frees it.
bool o_block_colour::closing_on_hero() const {
    const o_hero* hero = room().first<o_hero>();
    if (!hero || !hero->visible || h == 0) return false;
    // A square's reach is its corner's, loose by half again: half of it is its half width.
    const double half = eng::mask_reach(placed_mask()) / 2, hero_r = eng::mask_reach(hero->placed_mask());
    if (std::abs(hero->y - y) >= half + hero_r) return false;
    const double ahead = (hero->x - x) * (h > 0 ? 1 : -1);
    return ahead > 0 && ahead - half - hero_r < give_way_gap;
}

void o_block_colour::on_draw(eng::Draw& d) {
    d.sprite(sprite_index, static_cast<int>(image_index), x, y, image_xscale * scale_n,
             image_yscale * scale_n, angle, image_blend, 1);
    draw_colour_mark(d, image_blend, x, y, block_mark_size * scale_n);
}

void o_spike_block::on_create() {
    half_size_art(*this, process.art.s_spike_block, colour_block_size, colour_block_size);
    body = block_body(*this, eng::BodyType::static_body, colour_block_size, colour_block_size, layer::block,
                      hit_by_hero_and_hooks);
}

void o_spike_block::on_draw(eng::Draw& d) { draw_unless_painted_over(*this, d); }

void o_temp_block::on_create() {
    h = runtime().rng().real(temp_drift_min, temp_drift_max);
    if (const o_colour_request* holder = colour_holder())
        image_blend = holder->colour[runtime().rng().integer(0, G.colour_numb)];
    half_size_art(*this, process.art.s_temp_block, temp_block_w, temp_block_h);
    body = block_body(*this, eng::BodyType::kinematic, temp_block_w, temp_block_h, layer::temp_block,
                      layer::hero);
}

void o_temp_block::on_update() {
    if (room().first_overlapping<o_par_block>(*this)) h = -h;
    // A kinematic body feels no gravity, so it needs no lift to stay level.
    set_horizontal_speed(*this, h);
}
