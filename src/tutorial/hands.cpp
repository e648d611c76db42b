#include "tutorial/hands.h"

#include <cmath>

#include "core/globals.h"
#include "core/process.h"
#include "engine/draw.h"
#include "engine/mask.h"
#include "engine/mathx.h"
#include "engine/physics.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/guides.h"
#include "play/hero.h"
#include "play/hook.h"
#include "presentation/effects.h"
#include "services/platform.h"

namespace {

constexpr double art_scale = 0.5;
// In front of the play, its hooks and effects; behind the HUD and the tutorial's signs.
constexpr int hand_depth = -50;
constexpr double lifted = 7, pressed = 0;
constexpr double shadow_opacity = 0.5;

// After a double tap the double tap is not shown for three seconds.
constexpr int pause_frames = 180;

// A desktop's mouse makes the double tap with two clicks of its left button.
constexpr const char* double_tap_words = is_os_mobile() ? "Double Tap Anywhere" : "Double-Click Anywhere";

constexpr double hook_pixels_per_frame = hook_fire_speed * hook_speed_factor / eng::frames_per_second;
// From the moment a player sees an aim to the moment the hook leaves, a third of a second: a
// press, a pull and a release.
constexpr double copy_frames = 20;
// How far inside the view's edges a gesture may end: a finger on the very edge misses.
constexpr double view_margin = 16;
constexpr double words_rise = 32, words_scale = 0.5;

}  // namespace

double o_par_tut_hands::Ease::toward(double value, double target) const {
    return kind == Kind::step ? eng::Approach(value, target, amount)
                              : eng::smooth_approach(value, target, amount);
}

void o_par_tut_hands::on_create() {
    sprite_index = process.art.s_tut_hand;
    image_xscale = image_yscale = art_scale;
    depth = hand_depth;
}

void o_par_tut_hands::on_update() {
    lesson_rules();
    if (destroyed()) return;
    if (TUT_NUMBER >= 0) {
        go_to_start(TUT_NUMBER);
        my_alpha = fade_in().toward(my_alpha, fade_in_target());
        if (my_alpha == 1) {
            TUT_ACTION = TUT_NUMBER;
            TUT_NUMBER = no_demonstration;
        }
    }
    // No new demonstration begins while the player touches the screen.
    const int next = G.MB_LEFT ? no_demonstration : TUT_STAGE;
    if (TUT_ACTION >= 0)
        play_phase(next);
    else if (may_ask())
        TUT_NUMBER = next;
    after_cycle();
}

void o_par_tut_hands::play_phase(int next) {
    const Phases all = phases(TUT_ACTION);
    // A demonstration without phases holds the hand where it is until a rule moves it on.
    if (order < 0 || order >= static_cast<int>(all.size())) return;
    const Phase& p = all[order];
    bool done = false;
    switch (p.action) {
        case Action::press:
            shade_pass = p.ease.toward(shade_pass, pressed);
            done = shade_pass == pressed;
            if (done && p.burst) room().create<o_macro_explosion>(x, y);
            break;
        case Action::move: done = move_on(p); break;
        case Action::lift:
            shade_pass = p.ease.toward(shade_pass, lifted);
            done = shade_pass == lifted;
            break;
        case Action::fade_out:
            my_alpha = p.ease.toward(my_alpha, 0);
            done = my_alpha == 0;
            break;
    }
    if (!done || ++order < static_cast<int>(all.size())) return;
    TUT_NUMBER = next;
    TUT_ACTION = no_demonstration;
    order = 0;
}

bool o_par_tut_hands::move_on(const Phase& p) {
    if (p.appear > 0) my_alpha = eng::Approach(my_alpha, 1, p.appear);
    const std::optional<eng::Vec2> target = move_target(TUT_ACTION);
    // What it pointed at is gone: the demonstration goes on without it.
    if (!target) return true;
    x = p.ease.toward(x, target->x);
    y = p.ease.toward(y, target->y);
    switch (p.arrival) {
        case Arrival::level: return y == target->y;
        case Arrival::on_target: return x == target->x && y == target->y;
        case Arrival::on_target_pixel:
            return std::round(x) == std::round(target->x) && std::round(y) == std::round(target->y);
    }
    return true;
}

void o_par_tut_hands::play_now(int demonstration, double alpha, eng::Vec2 p) {
    my_alpha = alpha;
    order = 0;
    TUT_ACTION = demonstration;
    TUT_NUMBER = no_demonstration;
    place(p, true);
}

void o_par_tut_hands::place(eng::Vec2 p, bool with_anchor) {
    x = p.x;
    y = p.y;
    if (!with_anchor) return;
    x1 = p.x;
    y1 = p.y;
}

o_hero* o_par_tut_hands::hero() const { return room().first<o_hero>(); }

o_block_colour* o_par_tut_hands::colour_block(int n) const {
    o_block_colour* found = nullptr;
    int seen = 0;
    room().each<o_block_colour>([&](o_block_colour& b) {
        if (seen++ == n) found = &b;
    });
    return found;
}

bool o_par_tut_hands::in_sight(eng::Vec2 a, eng::Vec2 b, const eng::Instance* left_out) const {
    const double flight_frames = eng::point_distance(a.x, a.y, b.x, b.y) / hook_pixels_per_frame;
    const double frames = copy_frames + flight_frames;
    bool clear = true;
    room().each<o_block_colour>([&](o_block_colour& block) {
        if (!clear || &block == left_out) return;
        eng::PlacedMask m = block.placed_mask();
        // Blocks drift sideways only: the box grows both ways by as far as it may go.
        const double drift =
            block.body ? std::abs(room().world().velocity(block.body).x) / eng::frames_per_second : 0;
        if (m.xscale != 0) m.mask.w += 2 * drift * frames / std::abs(m.xscale);
        if (eng::swept_circle_touches_mask(m, a.x, a.y, b.x, b.y, hook_overlap_radius)) clear = false;
    });
    return clear;
}

bool o_par_tut_hands::in_view(eng::Vec2 p) const {
    const eng::ViewRect& v = room().view;
    return p.x >= v.x + view_margin && p.x <= v.x + v.w - view_margin && p.y >= v.y + view_margin &&
           p.y <= v.y + v.h - view_margin;
}

// ---------------------------------------------------------------- drawing

void o_par_tut_hands::on_draw(eng::Draw& d) {
    // The trail goes under the hand, which seems to draw it as it goes.
    draw_trail(d);
    // Tinted black, the sprite keeps its outline and loses its colours: the shadow.
    d.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_black, shadow_opacity * my_alpha);
    d.sprite(sprite_index, 0, x + shade_pass, y - shade_pass, image_xscale, image_yscale, 0, eng::c_white,
             my_alpha);
}

void o_par_tut_hands::draw_trail(eng::Draw& d) const {
    const Trail t = trail();
    if (t == Trail::none) return;
    if (t == Trail::double_tap_words) {
        d.text(process.art.fn_reason, double_tap_words, x, y - words_rise, eng::HAlign::left,
               eng::VAlign::middle, words_scale, eng::c_white, my_alpha);
        return;
    }
    eng::Vec2 from{x1, y1};
    if (t == Trail::aim_dots_from_hero) {
        const o_hero* h = hero();
        if (!h) return;
        from = {h->x, h->y};
    }
    if (t == Trail::cut_dashes)
        draw_cut_dashes(d, from, {x, y}, my_alpha);
    else
        draw_aim_dots(d, from, {x, y});
}

// ---------------------------------------------------------------- hands that rest

void o_par_pausing_hands::on_timer(int n) {
    if (n == 0) pause = 0;
}

void o_par_pausing_hands::after_cycle() {
    if (!runtime().input().secondary_pressed) return;
    pause = 1;
    timer[0] = pause_frames;
}

o_par_tut_hands::Ease o_par_pausing_hands::fade_in() const { return step(0.1); }

// A fade-in under way while the hand rests turns into a fade-out.
double o_par_pausing_hands::fade_in_target() const { return pause ? 0 : 1; }
