/*
 * Each Effect sets its look on creation and goes when its animation ends, while o_eff_lets_do runs
 * on timers and destroys itself once shrunk. Three of the explosions also throw shards through one
 * shared emitter, G.particle_1. Its system has a single depth, so a death or a reward sets that
 * depth just before its burst. A block's explosion sets none and takes whichever was set last.
 */
#include "presentation/effects.h"

#include "core/globals.h"
#include "core/layout.h"
#include "core/process.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "presentation/particles_ds.h"

namespace {

// In front of blocks, hero and the particles at -10, behind the HUD at -1000.
constexpr int effect_depth = -20;
// The reward pops over the award screen, whose dark overlay sits at -2000.
constexpr int reward_depth = -2050;
// A death's shards fly among the play; a reward's over the award screen's dark overlay.
constexpr int play_shards_depth = -10;
constexpr int reward_shards_depth = reward_depth;

constexpr double shard_spread = 32;  // the square around an explosion the shards start in
constexpr int shard_count = 15;

constexpr double slide_picture_length = 372;

constexpr double lets_do_spring_step = 0.03;
constexpr double lets_do_shrink_step = 0.1;
constexpr int lets_do_wait = 60, lets_do_hold = 120;
constexpr double lets_do_x = view_centre_x;

// Sets the depth as well, so a kind that wants another depth must assign it after this call.
void look(Effect& e, eng::SpriteId sprite, double scale, double speed) {
    e.sprite_index = sprite;
    e.image_xscale = e.image_yscale = scale;
    e.image_speed = speed;
    e.depth = effect_depth;
}

void burst_shards(const eng::Instance& at, eng::Colour colour) {
    burst_rect(G.particle_1, colour, at.x - shard_spread, at.y - shard_spread, at.x + shard_spread,
               at.y + shard_spread, shard_count);
}

void set_shards_depth(int depth) {
    if (G.particle_1) G.particle_1->system.set_depth(depth);
}

}  // namespace

void o_eff_slide::on_create() { look(*this, process.art.s_eff_slide, 1, 3); }

// The height keeps the scale that look gave it. A cut 186 pixels long gets a horizontal scale of
// 186 / 372 = 0.5.
void o_eff_slide::stretch_to(double end_x, double end_y) {
    image_xscale = eng::point_distance(x, y, end_x, end_y) / slide_picture_length;
    image_angle = eng::point_direction(x, y, end_x, end_y);
}

void o_eff_explosion::on_create() { look(*this, process.art.s_eff_explosion, 0.45, 1); }

void o_eff_explosion::burst(eng::Colour tint) {
    image_blend = tint;
    set_shards_depth(play_shards_depth);
    burst_shards(*this, image_blend);
}

o_eff_explosion& explode_hero(eng::Room& room, double x, double y, eng::Colour tint) {
    o_eff_explosion* e = room.create<o_eff_explosion>(x, y);
    e->burst(tint);
    return *e;
}

void o_eff_reward_explosion::on_create() {
    look(*this, process.art.s_eff_explosion, 0.45, 1);
    depth = reward_depth;
    set_shards_depth(reward_shards_depth);
    burst_shards(*this, eng::c_white);
}

void o_eff_explosion_block::on_create() {
    look(*this, process.art.s_eff_explosion, 0.25, 1);
    timer[0] = 1;
}

void o_eff_explosion_block::on_timer(int n) {
    if (n == 0) burst_shards(*this, image_blend);
}

void o_mini_explosion::on_create() { look(*this, process.art.s_mini_explosion, 0.1, 1); }

void o_macro_explosion::on_create() { look(*this, process.art.s_macro_explosion, 0.05, 2); }

// done runs 0, 1, 2: waiting 60 frames, popping up and holding for 120, then shrinking. The hold
// counts from the start of the pop, so the shrinking begins about 180 frames after creation.
void o_eff_lets_do::on_create() {
    sprite_index = process.art.s_eff_lets_do;
    image_speed = 0;
    depth = effect_depth;
    done = 0;
    scale_timer = 0;
    scale_n = 0;
    timer[0] = lets_do_wait;
}

void o_eff_lets_do::on_timer(int n) {
    if (n == 0) {
        done = 1;
        timer[1] = lets_do_hold;
    } else if (n == 1) {
        done = 2;
    }
}

void o_eff_lets_do::on_update() {
    if (done == 1 && scale_timer < 1) {
        scale_timer = jfx_timer_one(scale_timer, lets_do_spring_step);
        scale_n = spring_pop(scale_timer);
    } else if (done == 2) {
        scale_n = eng::Approach(scale_n, 0, lets_do_shrink_step);
        // The exact comparison relies on Approach stopping at its target instead of stepping past
        // it.
        if (scale_n == 0) destroy();
    }
}

void o_eff_lets_do::on_draw(eng::Draw& d) {
    // Centred on the view of whichever room it is in: it outlives the room that made it.
    const eng::ViewRect& v = room().view;
    // During the first wait scale_n is 0 and the picture has no size; at 1 it stands at half its
    // full size.
    d.sprite(sprite_index, 0, lets_do_x, v.y + v.h / 2, 0.5 * scale_n, 0.5 * scale_n, 0, eng::c_white, 1);
}
