/*
 * Touching a pickup ends in collect, which either counts a coin or starts a perk through the
 * perk_rules table. A perk lives in two places: the flags in run_state().perks, and PERK_SPRITE
 * with PERK_TIMER on the run controller. take_perk first interrupts the running perk, then starts
 * the new one, and perks_countdown later expires it. The table's functions undo what a perk did to
 * blocks or colours, while end_perk clears the flags and the controller's mark afterwards.
 */
#include "play/pickups.h"

#include "core/process.h"
#include "core/sound.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/lesson.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "save/save_store.h"
#include "services/achievements.h"

namespace {

constexpr double art_scale = 0.5;
// Overlap circles of the pickup pictures at their full size.
constexpr double coin_radius = 22, perk_radius = 28;

constexpr double fast_present_factor = 3;
constexpr double jump_speed = -20;  // pixels per frame, upward
constexpr double jump_hook_offset = 10;
constexpr int dance_interval = 90;
constexpr double pop_min = 0.1, pop_max = 0.2;

eng::Room& room() { return process.rt->room(); }

double pop_timer() { return process.rt->rng().real(pop_min, pop_max); }

void pop_hero() {
    if (o_hero* hero = room().first<o_hero>()) hero->scale_timer = pop_timer();
}

// Reaches only the colour blocks in the room at the call. The factor is assigned, not multiplied,
// so 1 restores them whatever came before.
void blocks_speed_factor(double factor) {
    room().each<o_block_colour>([&](o_block_colour& b) { b.extra_h = factor; });
}

void nothing() {}

void extra_start() { run_state().perks.extra_ropes = 1; }
void minus_start() { run_state().perks.extra_ropes = -1; }

void fast_start() {
    run_state().perks.fast = true;
    s_play("sn_perk_fast");
    blocks_speed_factor(fast_present_factor);
}
void fast_end() { blocks_speed_factor(1); }

// Velocities are in pixels a second, hence the factor of frames_per_second. The sideways speed is
// kept, and a hero without a body is left alone.
void hero_vertical_speed(o_hero& hero, double px_per_frame) {
    eng::PhysicsWorld& world = room().world();
    if (!hero.body) return;
    world.set_velocity(hero.body, {world.velocity(hero.body).x, px_per_frame * eng::frames_per_second});
}

// Clears the view of everything the hero could hang from or pick up, and launches it.
void jump_start() {
    s_play("sn_perk_jump");
    if (lesson_run())
        if (o_par_lesson* l = lesson()) l->jump_perk_taken();
    run_state().perks.jump = true;
    hooks_destroy_all(true);
    if (o_hero* hero = room().first<o_hero>()) hero_vertical_speed(*hero, jump_speed);
    room().destroy_all<o_block_colour>();
    if (o_colour_request* holder = colour_holder()) holder->request_colour = wall_tint();
    // The jump pickup itself goes here too, though take_perk and collect still use it afterwards:
    // this relies on a destroyed instance staying readable until they return.
    room().destroy_all<o_par_collect>();
}

// The hero lands on two fresh ropes; their hooks find the walls on their own.
void jump_land() {
    const o_hero* hero = room().first<o_hero>();
    if (!hero) return;
    for (double dx : {-jump_hook_offset, jump_hook_offset}) {
        o_hook* hook = room().create<o_hook>(hero->x + dx, hero->y);
        hook->START = 1;
    }
}

void dance_start() {
    run_state().perks.colour_dance = true;
    if (o_control* control = run_controller()) control->dance_waits = hook_in_flight();
}

// A hook in flight still carries the old request; changing it now would fail its weld.
void dance_expire() {
    if (hook_in_flight()) return;
    colour_request_change();
    pop_hero();
}

// start runs with the previous perk's flags cleared; expire and interrupt run while the perk's own
// flags are still set. The two differ where a natural end has more to do: jump puts the hero on
// ropes only when its 60 frames run out.
struct PerkRule {
    eng::SpriteId Art::*icon;
    int duration;
    void (*start)();
    void (*expire)();
    // When the run ends or another perk is picked up while this one runs.
    void (*interrupt)();
};

// Indexed by Perk.
constexpr PerkRule perk_rules[perk_kinds] = {
    {&Art::s_perk_colourless, 1800, colourless_set, colours_restore, colours_restore},
    {&Art::s_perk_extra, 3600, extra_start, nothing, nothing},
    {&Art::s_perk_fast, 900, fast_start, fast_end, fast_end},
    {&Art::s_perk_jump, 60, jump_start, jump_land, nothing},
    {&Art::s_perk_minus, 1800, minus_start, nothing, nothing},
    {&Art::s_perk_colourdance, 900, dance_start, dance_expire, colour_request_change},
};

// The rows must keep the order of Perk. Raising perk_kinds without adding a row would leave null
// function pointers in the last one.
const PerkRule& rule_of(Perk perk) { return perk_rules[static_cast<int>(perk)]; }

const PerkRule* running_rule(const o_control& control) {
    return control.PERK_SPRITE ? &rule_of(*control.PERK_SPRITE) : nullptr;
}

void end_perk(o_control& control) {
    control.PERK_SPRITE.reset();
    perks_reset();
}

void take_perk(const o_par_perk& pickup) {
    // This has to come before start, since it clears the flags and would wipe those the new perk
    // sets. Taking the same perk again thus restarts its full duration rather than adding to it.
    perks_fatal_reset();
    s_play("sn_perk");
    const PerkRule& rule = rule_of(pickup.perk());
    rule.start();
    if (o_control* control = run_controller()) {
        control->PERK_SPRITE = pickup.perk();
        control->PERK_TIMER = rule.duration;
    }
}

void take_coin() {
    s_play("sn_coin");
    coin_add();
    if (o_hero* hero = room().first<o_hero>()) {
        ++hero->COIN_ACH;
        if (!watched_run()) ACH_post_ach_coins(services(), hero->COIN_ACH);
    }
}

// The mask is given at full size and scales with the picture: a coin's radius of 22 covers 11
// pixels in the room.
void pickup_art(o_par_collect& pickup, eng::SpriteId sprite, double radius) {
    pickup.sprite_index = sprite;
    pickup.image_xscale = pickup.image_yscale = art_scale;
    pickup.mask = eng::Mask::circle(radius);
}

}  // namespace

void o_top_coin::on_create() {
    pickup_art(*this, process.art.s_top_coin, coin_radius);
    image_blend = c_yellow;
}

eng::SpriteId perk_icon(Perk perk) { return process.art.*rule_of(perk).icon; }

void o_par_perk::on_create() { pickup_art(*this, perk_icon(perk()), perk_radius); }

void collect(o_par_collect& pickup) {
    room().create<o_mini_explosion>(pickup.x, pickup.y);
    if (const auto* perk = dynamic_cast<const o_par_perk*>(&pickup))
        take_perk(*perk);
    else
        take_coin();
    pickup.destroy();
}

void coin_add() {
    o_control* control = run_controller();
    if (!control) return;
    control->COINS = eng::add_saturating(control->COINS, 1);
    // A watched run shows its coins counting up, and none of them is the player's.
    if (!control->run().watched) sv_coins_set(control->COINS);
}

void perks_fatal_reset() {
    o_control* control = run_controller();
    if (!control) return perks_reset();
    if (const PerkRule* rule = running_rule(*control)) rule->interrupt();
    end_perk(*control);
}

void perks_reset() { run_state().perks = Perks{}; }

void perks_countdown() {
    o_control* control = run_controller();
    if (!control) return;
    const PerkRule* rule = running_rule(*control);
    if (!rule) return;
    // Set to 60, the timer reaches 0 on the sixtieth call, which is the one that expires the perk.
    if (--control->PERK_TIMER > 0) return;
    rule->expire();
    end_perk(*control);
}

void colour_dance() {
    if (!run_state().perks.colour_dance) return;
    o_control* control = run_controller();
    if (!control) return;
    // The wait is set once, at the perk's start; hooks shot later do not hold the dance up.
    if (control->dance_waits) {
        if (hook_in_flight()) return;
        control->dance_waits = false;
    }
    if (control->c_timer > 0) {
        --control->c_timer;
        return;
    }
    // After a change, 90 calls count the timer down to 0 and the next one changes again, so
    // changes come 91 calls apart.
    control->c_timer = dance_interval;
    room().each<o_block_colour>([](o_block_colour& b) {
        b.image_blend = random_block_colour();
        b.scale_timer = pop_timer();
    });
    s_play("sn_colour_dance");
    hooks_retint();
}
