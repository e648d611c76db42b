#include "engine/room.h"
#include "play/blocks.h"
#include "play/hero.h"
#include "tutorial/hands.h"

namespace {

// Where the double tap is shown: near the bottom left of the view, clear of the hero.
constexpr double tap_x = 64, tap_rise = 96;
// The goal is the room's second coloured block.
constexpr int goal_block = 1;

}  // namespace

eng::Vec2 o_tut_hand_2::tap_spot() const {
    const eng::ViewRect& v = room().view;
    return {tap_x, v.y + v.h - tap_rise};
}

void o_tut_hand_2::lesson_rules() {
    const o_block_colour* goal = colour_block(goal_block);
    const o_hero* h = hero();
    if (!goal || !h) return;
    const bool seen = in_sight({h->x, h->y}, {goal->x, goal->y}, goal);
    if (seen && !playing(aim))
        play_now(aim, 1, {h->x, h->y});
    else if (!seen && playing(aim))
        play_now(double_tap, 1, tap_spot());
}

// Only the double tap is ever asked for; the aim starts when the goal comes in sight.
void o_tut_hand_2::go_to_start(int) { place(tap_spot(), false); }

o_par_tut_hands::Phases o_tut_hand_2::phases(int demonstration) const {
    static constexpr Phase taps[] = {press(factor(0.9), true), lift(factor(0.9)), press(factor(0.9), true),
                                     lift(factor(0.9)), fade_out(factor(0.15))};
    // On the goal itself, not only level with it: a player lets go where the hand does.
    static constexpr Phase aim_at_goal[] = {press(step(0.5)), move(step(12), Arrival::on_target),
                                            lift(step(0.5)), fade_out(step(0.1))};
    if (demonstration == aim) return aim_at_goal;
    return taps;
}

std::optional<eng::Vec2> o_tut_hand_2::move_target(int) const {
    if (const o_block_colour* goal = colour_block(goal_block)) return eng::Vec2{goal->x, goal->y};
    return std::nullopt;
}

o_par_tut_hands::Trail o_tut_hand_2::trail() const {
    return playing(aim) ? Trail::aim_dots_from_hero : Trail::double_tap_words;
}
