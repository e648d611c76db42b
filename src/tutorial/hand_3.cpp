#include <cmath>

#include "core/layout.h"
#include "core/palette.h"
#include "engine/mask.h"
#include "engine/mathx.h"
#include "engine/physics.h"
#include "engine/room.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "tutorial/hands.h"

namespace {

constexpr eng::Vec2 out_of_sight{-200, -100};
// With this many hooks out, the lesson turns to cutting.
constexpr int hooks_for_cut = 3;
// Points just inside the walls' faces.
constexpr double left_wall_x = 4, right_wall_x = 380;
// The wall points tried, from high above the hero down, one a frame: 192, 176, ..., 80.
constexpr double wall_highest = 192, wall_lowest = 80, wall_step = 16;
// How long before a drifting block would press a hero roped beside it against a wall the hand
// turns to cutting that rope, and stops aiming at the block: time for a player to copy the cut
// and for the hero to swing clear.
constexpr double pin_warning_frames = 120;

}  // namespace

void o_tut_hand_3::lesson_rules() {
    const o_hero* h = hero();
    if (!h) return;
    // While the opening view shows the room's top, the hero is out of sight: nothing to copy.
    if (!in_view({h->x, h->y})) {
        if (playing(aim) || playing(cut)) play_now(wait, 1, out_of_sight);
        return;
    }
    // A rope to a block that carries the hero into a wall goes first, while another holds it.
    o_hook* dragging = room().count<o_hook>() > 1 ? rope_to_pinning_block(*h) : nullptr;
    if (dragging || room().count<o_hook>() >= hooks_for_cut) {
        // A cut the swinging hero has come too close to is shown again from where it is now.
        if (playing(cut) && copyable({{cut_x1, cut_y1}, {cut_x2, cut_y2}})) return;
        if (playing(cut)) play_now(wait, 1, out_of_sight);
        show_cut_across(dragging ? *dragging : *lowest_hook(), *h);
        return;
    }
    if (playing(cut)) TUT_ACTION = cut_broken_off;
    o_block_colour* block = block_to_aim_at(*h);
    target_block = block ? block->id : eng::no_id;
    if (block)
        aim_at_block(*block, *h);
    else
        aim_at_wall(*h);
}

// Across the hook's rope, at right angles to it; none while no cut there can be copied.
void o_tut_hand_3::show_cut_across(const o_hook& hook, const o_hero& h) {
    const std::optional<Cut> c = cut_across(hook, h);
    if (!c) return;
    cut_x1 = c->from.x;
    cut_y1 = c->from.y;
    cut_x2 = c->to.x;
    cut_y2 = c->to.y;
    play_now(cut, 0, c->from);
    indicator_blob();
}

// A welded rope that holds the hero beside a block on the side the block drifts to, which soon
// presses the hero against the wall.
o_hook* o_tut_hand_3::rope_to_pinning_block(const o_hero& h) const {
    o_hook* found = nullptr;
    room().each<o_hook>([&](o_hook& hook) {
        const o_block_colour* block = room().find<o_block_colour>(hook.clamped_obj);
        if (!found && block && pins_soon(*block, h)) found = &hook;
    });
    return found;
}

// Whether a hero roped beside the block, on its side at the hero's x, would be pressed against
// the wall the block drifts to within the warning time.
bool o_tut_hand_3::pins_soon(const o_block_colour& block, const o_hero& h) const {
    if (!block.body) return false;
    const double v = room().world().velocity(block.body).x / eng::frames_per_second;
    if (v == 0 || (h.x - block.x) * v < 0) return false;
    // The block's leading face stops a hero's width short of the wall's face.
    const double reach = eng::mask_reach(block.placed_mask()) / 2 + 2 * eng::mask_reach(h.placed_mask());
    const double gap = v > 0 ? wall_face_right_x - (block.x + reach) : (block.x - reach) - wall_face_left_x;
    return gap < pin_warning_frames * std::abs(v);
}

// A free block of the requested colour in the view, where a finger can copy the aim and which
// would not carry the hero into a wall: the last one level with or above the hero, else the
// first one.
o_block_colour* o_tut_hand_3::block_to_aim_at(const o_hero& h) const {
    const eng::Colour wanted = requested_colour();
    if (wanted == colour_n) return nullptr;
    o_block_colour *first = nullptr, *last_above = nullptr;
    room().each<o_block_colour>([&](o_block_colour& b) {
        if (b.image_blend != wanted || b.clamped || !in_view({b.x, b.y}) || pins_soon(b, h)) return;
        if (!first) first = &b;
        if (b.y <= h.y) last_above = &b;
    });
    return last_above ? last_above : first;
}

void o_tut_hand_3::aim_at_block(o_block_colour& block, const o_hero& h) {
    const bool seen = in_sight({h.x, h.y}, {block.x, block.y}, &block);
    if (seen && !playing(aim))
        play_now(aim, 1, {h.x, h.y});
    else if (!seen && playing(aim))
        play_now(wait, 1, out_of_sight);
}

// The far wall, at the highest point the hero can see.
void o_tut_hand_3::aim_at_wall(const o_hero& h) {
    const eng::Vec2 point{h.x >= view_centre_x ? left_wall_x : right_wall_x, h.y - pass_space};
    // A hook holds on a wall only in the walls' own colour: in another, the wall kills.
    const bool holds = requested_colour() == wall_tint();
    // The point lies in the wall at the view's edge: only its height can leave the view.
    const bool seen = holds && in_view({view_centre_x, point.y}) && in_sight({h.x, h.y}, point, nullptr);
    if (seen) {
        if (playing(aim)) return;
        // It fades in as it goes: a wall is a second choice.
        play_now(aim, 0, {h.x, h.y});
        XX_target = point.x;
        YY_target = point.y;
        pass_space = wall_highest;
    } else if (playing(aim)) {
        play_now(wait, 1, out_of_sight);
        pass_space = wall_highest;
    } else {
        next_wall_height();
    }
}

void o_tut_hand_3::next_wall_height() {
    pass_space -= wall_step;
    if (pass_space < wall_lowest) pass_space = wall_highest;
}

void o_tut_hand_3::go_to_start(int) { place(out_of_sight, false); }

o_par_tut_hands::Phases o_tut_hand_3::phases(int demonstration) const {
    static constexpr Phase aim_at[] = {press(step(0.5)), move(step(12), Arrival::on_target, 0.2),
                                       lift(step(0.5)), fade_out(step(0.1))};
    static constexpr Phase cut_across[] = {press(step(0.5)), move(step(12), Arrival::on_target_pixel, 0.2),
                                           lift(step(0.5)), fade_out(step(0.1))};
    switch (demonstration) {
        case aim: return aim_at;
        case cut: return cut_across;
        default: return {};  // waiting out of sight
    }
}

std::optional<eng::Vec2> o_tut_hand_3::move_target(int demonstration) const {
    if (demonstration == cut) return eng::Vec2{cut_x2, cut_y2};
    if (const o_block_colour* block = room().find<o_block_colour>(target_block))
        return eng::Vec2{block->x, block->y};
    return eng::Vec2{XX_target, YY_target};
}

o_par_tut_hands::Trail o_tut_hand_3::trail() const {
    if (playing(aim)) return Trail::aim_dots_from_hero;
    if (playing(cut)) return Trail::cut_dashes;
    return Trail::none;
}
