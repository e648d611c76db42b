/*
 * Carries a hook from its launch to a held rope and keeps the list of ropes that the rest of play
 * counts and cuts. FIXED steers it: on_update runs strike while the hook flies, a hit goes through
 * weld_to, and the next update calls register_rope, which adds the hook's id to
 * run_state().rope_hooks. The hook owns its body, its joints and its rope record, while the shared
 * run state holds ids and colours. Destruction hands back the colour and the clamped block, and
 * lines_update later drops the dead id.
 */
#include "play/hook.h"

#include <algorithm>

#include "core/globals.h"
#include "core/layout.h"
#include "core/process.h"
#include "core/sound.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/colour_marks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/death.h"
#include "play/hero.h"
#include "play/lesson.h"
#include "play/physics_layers.h"
#include "play/rope_text.h"
#include "play/run_state.h"
#include "presentation/particles_ds.h"
#include "services/achievements.h"

// [Sections] flight and strike · weld and registration · timers and destruction · drawing ·
// the rope registry

namespace {

// Smaller than the overlap circle of 8, so strike can find a block by overlap before the body
// itself reaches it.
constexpr double body_radius = 4;
// Behind the hero, so the rope and the hook at its end come out from under the body.
constexpr int hook_depth = 1;

constexpr double rope_hz = 2, rope_damping = 1;
// A hook still flying after this many frames has missed and is destroyed by timer 0.
constexpr int miss_frames = 30;
constexpr int start_delay = 2;
constexpr double tutorial_start_lift = 64;

// A hook on a colour block holds on to its face, this far from the centre.
constexpr double block_face_distance = 32;
// Welded hooks sit inside the walls; their ropes are drawn to the walls' inner faces.
constexpr double shaft_centre_x = view_centre_x;
constexpr double hero_end_distance = 32;
constexpr double rope_thickness_scale = 0.5;
constexpr int burst_particles = 10;

eng::Room& room() { return process.rt->room(); }

o_hero* hero() { return room().first<o_hero>(); }

// Takes the physics position while there is a body, and falls back to the instance's own x and y
// otherwise.
eng::Vec2 body_position(const eng::Instance& inst) {
    return inst.body ? inst.room().world().position(inst.body) : eng::Vec2{inst.x, inst.y};
}

}  // namespace

// ---------------------------------------------------------------- flight and strike

void o_hook::on_create() {
    h = v = 0;
    image_xscale = image_yscale = hook_scale;
    sprite_index = process.art.s_hook;
    depth = hook_depth;
    // The radius is divided by the image scale: 8 / (2/7) = 28, which comes back to 8 pixels at
    // scale 2/7.
    mask = eng::Mask::circle(hook_overlap_radius / hook_scale);
    line_list = {};
    FIXED = HookFix::flying;
    // START and lifts_at_start are cleared here, so a creator that wants the move in timer 1 must
    // set them after this has run and before start_delay is over.
    START = 0;
    eng::PhysicsWorld& world = room().world();
    body = world.create_body({.type = eng::BodyType::dynamic,
                              .x = x,
                              .y = y,
                              .shape = eng::Shape::circle(body_radius),
                              .fixed_rotation = true,
                              .bullet = true,
                              .category = layer::hook,
                              .collides_with = layer::block,
                              .owner = id});
    if (const o_hero* hero_now = hero(); hero_now && hero_now->body) {
        JOINT = world.rope(hero_now->body, body, rope_hz, rope_damping);
        // The line pays out while the hook flies: a spring this stiff would drag the hero
        // along behind it, or hold a hook this light back. The weld draws it tight.
        world.tune_rope(JOINT, 0, 0);
    }
    JOINT_WELD = {};
    clamped_obj = eng::no_id;
    timer[0] = miss_frames;
    timer[1] = start_delay;
    // The colour is fixed at creation. strike compares this value with the block's, even if the
    // requested colour changes during the flight.
    if (colour_holder()) image_blend = requested_colour();
    x_gap = y_gap = 0;
    follow = eng::no_id;
    bursts = true;
    if (!run_state().hero_settling) s_play("sn_hook_shoot");
    lifts_at_start = false;
}

// The else matters: a hook that strikes in this update is registered in the next one, not at once.
void o_hook::on_update() {
    if (FIXED == HookFix::flying) {
        strike();
    } else if (FIXED == HookFix::welding) {
        register_rope();
    }
}

// Only notes the block. The next strike uses the note, so hits by contact and by overlap take the
// same path.
void o_hook::on_contact(const eng::Contact&, eng::Instance& other) {
    if (FIXED == HookFix::flying && dynamic_cast<o_par_block*>(&other)) touched_block = other.id;
}

// Looks for an overlapped block first and then for the one noted by on_contact. The colour checks
// come before the weld, so a wrong or already clamped block ends in hero_dead and no rope is made.
// With no block found, the flight is driven on for another frame.
void o_hook::strike() {
    o_par_block* block = room().first_overlapping<o_par_block>(*this);
    if (!block) block = room().find<o_par_block>(touched_block);
    // Dropped whether or not it was needed, so an old contact cannot count as a hit in a later
    // frame.
    touched_block = eng::no_id;
    if (block) {
        auto* colour_block = dynamic_cast<o_block_colour*>(block);
        if (colour_holder()) {
            if (block->image_blend != image_blend) return hero_dead("Wrong Color!", true);
            if (colour_block && colour_block->clamped) return hero_dead("Already Used", true);
            if (colour_block) {
                colour_block->angle = eng::point_direction(block->x, block->y, x, y);
                // Marks the block as taken, so a second hook meets the check above. clamped_obj
                // lets on_destroy release it.
                colour_block->clamped = true;
                clamped_obj = block->id;
                if (lesson_run())
                    if (o_par_lesson* l = lesson()) l->block_clamped(*this, *colour_block);
            }
            colour_request_change();
        }
        // FIXED is still flying here, so on_destroy finds no rope colour to take back.
        if (dynamic_cast<o_spike_block*>(block)) {
            destroy();
            return;
        }
        weld_to(*block);
    }
    if (!body) return;
    eng::PhysicsWorld& world = room().world();
    // Set again on each flying frame, so the speed stays constant: h = 20 gives 20 * 100 = 2000
    // pixels a second. The upward force is multiplied by the mass, which makes its acceleration
    // independent of the body's size.
    world.set_velocity(body, {hook_speed_factor * h, hook_speed_factor * v});
    world.apply_force(body, {0, -hover_acceleration * world.mass(body)}, body_position(*this));
}

// ---------------------------------------------------------------- weld and registration

void o_hook::weld_to(eng::Instance& block) {
    h = v = 0;
    FIXED = HookFix::welding;
    eng::Vec2 anchor{x, y};
    // On a colour block the anchor is pushed out to 32 pixels from the centre along the hook's
    // direction. A hook straight to the right of a block at (100, 200) gets the anchor (132, 200),
    // so x_gap is 32 and y_gap is 0.
    if (dynamic_cast<o_block_colour*>(&block)) {
        const double d = eng::point_direction(block.x, block.y, x, y);
        anchor = {block.x + eng::lengthdir_x(block_face_distance, d),
                  block.y + eng::lengthdir_y(block_face_distance, d)};
        x_gap = anchor.x - block.x;
        y_gap = anchor.y - block.y;
        follow = block.id;
    }
    // One entry for each welded hook, duplicates included; on_destroy takes one back.
    run_state().rope_colours.push_back(image_blend);
    eng::PhysicsWorld& world = room().world();
    if (body && block.body) JOINT_WELD = world.weld(body, block.body, anchor);
    world.tune_rope(JOINT, rope_hz, rope_damping);
    // While the hero is settling the hook still welds and its rope tightens, but there is no sound
    // and no achievement progress.
    if (run_state().hero_settling) return;
    s_play("sn_hook_fix");
    if (o_hero* hero_now = hero()) {
        hero_now->WHY_ACH = 1;
        if (hero_now->CLOSE_ACH && !watched_run()) ACH_post_rescue(services());
    }
}

// Fills the record before the id enters the registry. The hero's position is stored once here,
// while lines_update refreshes only the hook's end.
void o_hook::register_rope() {
    FIXED = HookFix::registered;
    const eng::Vec2 hook_at = body_position(*this);
    line_list.hook_x = hook_at.x;
    line_list.hook_y = hook_at.y;
    if (const o_hero* hero_now = hero()) {
        const eng::Vec2 hero_at = body_position(*hero_now);
        line_list.hero_x = hero_at.x;
        line_list.hero_y = hero_at.y;
    }
    line_list.hook = id;
    run_state().rope_hooks.push_back(id);
    lines_update();
    // The new rope is already counted. With no extra ropes the limit is 4, so the third rope
    // passes quietly (3 < 4) and the fourth calls indicator_blob. With the jump perk, every
    // registration calls it.
    if (!(lines_number() < rope_limit() && !run_state().perks.jump)) indicator_blob();
}

// ---------------------------------------------------------------- timers and destruction

bool o_hook::timers_held() const { return run_held(); }

void o_hook::on_timer(int n) {
    if (n == 0) {
        if (FIXED == HookFix::flying) destroy();
    } else if (n == 1) {
        // A starting hook is moved beside its target before it can strike: up by 64 pixels, or to
        // the wall on its own side of the hero. Equal x goes left.
        if (START == 1) {
            if (lifts_at_start) {
                move_to(x, y - tutorial_start_lift);
            } else if (const o_hero* hero_now = hero()) {
                move_to(x > hero_now->x ? wall_right_x : wall_left_x, y);
            }
        }
        START = 0;
    }
}

// Undoes what the hook did to shared state. Its id stays in rope_hooks until the next
// lines_update.
void o_hook::on_destroy() {
    eng::PhysicsWorld& world = room().world();
    world.destroy_joint(JOINT);
    world.destroy_joint(JOINT_WELD);
    if (auto* block = room().find<o_block_colour>(clamped_obj)) block->clamped = false;
    if (bursts) {
        const eng::Vec2 from = anchor_point();
        const o_hero* hero_now = hero();
        const eng::Vec2 to = hero_now ? eng::Vec2{hero_now->x, hero_now->y} : from;
        burst_line(G.particle_2, image_blend, from.x, from.y, to.x, to.y, burst_particles);
    }
    // Only a welded hook added a colour. One matching entry goes, so red, blue, red loses a single
    // red and the other rope keeps its own.
    if (FIXED != HookFix::flying) {
        auto done = std::find(run_state().rope_colours.begin(), run_state().rope_colours.end(), image_blend);
        if (done != run_state().rope_colours.end()) run_state().rope_colours.erase(done);
    }
}

// ---------------------------------------------------------------- drawing

eng::Vec2 o_hook::anchor_point() const {
    // The followed block is asked first, so the rope's end moves with it. Other welded hooks use
    // the wall face on their side of the shaft's centre.
    if (const auto* block = room().find<o_block_colour>(follow)) return {block->x + x_gap, block->y + y_gap};
    if (FIXED != HookFix::flying) return {x > shaft_centre_x ? wall_face_right_x : wall_face_left_x, y};
    return {x, y};
}

void o_hook::on_draw(eng::Draw& d) {
    const o_hero* hero_now = hero();
    if (!hero_now) return;
    const eng::Vec2 start{hero_now->x, hero_now->y};
    const eng::Vec2 end = anchor_point();
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double length = eng::point_distance(start.x, start.y, end.x, end.y);
    const double dir = eng::point_direction(start.x, start.y, end.x, end.y);
    // Every rope is drawn every frame: step along it without turning the angle back into a
    // direction.
    const double along = length > 0 ? hero_end_distance / length : 0;
    // The length is passed as the horizontal scale, so the line sprite is stretched from the hero
    // to the anchor.
    d.sprite(process.art.s_hook_line, 0, start.x, start.y, length, rope_thickness_scale, dir, image_blend, 1);
    // The head sits 32 pixels out from the hero. For dx = 300 and dy = 400 the length is 500,
    // along is 0.064, and the offset is (19.2, 25.6).
    const eng::Vec2 head{start.x + dx * along, start.y + dy * along};
    d.sprite(sprite_index, 0, head.x, head.y, hook_scale, hook_scale, dir, image_blend, 1);
    draw_colour_mark(d, image_blend, head.x, head.y, hook_mark_size);
    d.sprite(sprite_index, 0, end.x, end.y, hook_scale, hook_scale, 0, eng::c_white, 1);
}

// ---------------------------------------------------------------- the rope registry

int lines_number() { return static_cast<int>(run_state().rope_hooks.size()); }

int rope_limit() { return 4 + run_state().perks.extra_ropes; }

void lines_update() {
    eng::Room& r = room();
    // Pruning must come first, because the loop below dereferences find without a test.
    std::erase_if(run_state().rope_hooks, [&](eng::Id hook) { return !r.find<o_hook>(hook); });
    for (eng::Id id : run_state().rope_hooks) {
        o_hook& hook = *r.find<o_hook>(id);
        const eng::Vec2 at = body_position(hook);
        hook.line_list.hook_x = at.x;
        hook.line_list.hook_y = at.y;
    }
}

// Returns the ids of the ropes crossed by the given stroke and destroys nothing itself. Each rope
// runs from its recorded hook end to the hero's present position, not to the one stored at
// registration.
std::vector<eng::Id> lines_check_for_cut(double x1, double y1, double x2, double y2) {
    std::vector<eng::Id> cut;
    const o_hero* hero_now = hero();
    if (!hero_now) return cut;
    const eng::Vec2 hero_at = body_position(*hero_now);
    for (eng::Id id : run_state().rope_hooks) {
        // A record goes with its hook; one destroyed since the last refresh has nothing to cut.
        const o_hook* hook = room().find<o_hook>(id);
        if (!hook) continue;
        const RopeRecord& rope = hook->line_list;
        if (lines_intersect(rope.hook_x, rope.hook_y, hero_at.x, hero_at.y, x1, y1, x2, y2, true) != 0)
            cut.push_back(rope.hook);
    }
    return cut;
}

// Returns how far along the first line the crossing lies, with 0 for none or for parallel lines.
// For (0,0)-(10,0) and (5,-5)-(5,5), ud is 100 and ua is 50 / 100 = 0.5. With segment true, both
// fractions must lie within 0 to 1; otherwise the lines count as endless.
double lines_intersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       bool segment) {
    const double ux = x2 - x1, uy = y2 - y1;
    const double vx = x4 - x3, vy = y4 - y3;
    const double wx = x1 - x3, wy = y1 - y3;
    const double ud = vy * ux - vx * uy;
    if (ud == 0) return 0;
    double ua = (vx * wy - vy * wx) / ud;
    if (segment) {
        const double ub = (ux * wy - uy * wx) / ud;
        if (ua < 0 || ua > 1 || ub < 0 || ub > 1) ua = 0;
    }
    return ua;
}

std::string lines_to_text() { return rope_ids_to_text(run_state().rope_hooks); }

// Replaces the whole list. Only ids travel in the text; the rope ends stay in the hooks' own
// records.
void lines_from_text(const std::string& text) { run_state().rope_hooks = rope_ids_from_text(text); }

void hooks_destroy_all(bool blow) {
    room().each<o_hook>([&](o_hook& hook) {
        // Must be set before destroy, since on_destroy reads it.
        hook.bursts = blow;
        hook.destroy();
    });
}

bool hook_in_flight() {
    bool flying = false;
    room().each<o_hook>([&](const o_hook& hook) { flying = flying || hook.FIXED == HookFix::flying; });
    return flying;
}
