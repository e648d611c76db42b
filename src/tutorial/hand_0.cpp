#include "engine/room.h"
#include "play/blocks.h"
#include "play/hero.h"
#include "play/hook.h"
#include "tutorial/hands.h"
#include "tutorial/signs.h"

namespace {

// The cuts are shown down these lines, across the starting rope on each side.
constexpr double cut_left_x = 64, cut_right_x = 320;
constexpr double cut_top = 650, cut_bottom = 900;

}  // namespace

void o_tut_hand_0::on_create() {
    o_par_tut_hands::on_create();
    // The room's starting hooks are the first two it holds.
    int seen = 0;
    room().each<o_hook>([&](o_hook& h) {
        if (seen == 0) start_hook_1 = h.id;
        if (seen == 1) start_hook_2 = h.id;
        ++seen;
    });
}

void o_tut_hand_0::lesson_rules() {
    eng::Room& r = room();
    if (object_need != eng::no_id) {
        if (!r.alive(object_need)) {
            // The welded hook is lost: the aim is shown again.
            TUT_STAGE = aim;
            object_need = eng::no_id;
        } else if (!r.alive(start_hook_1) && !r.alive(start_hook_2)) {
            r.create<o_tut_good>(sign_start_x, 0);
            destroy();
            return;
        }
    }
    if (TUT_STAGE == cut_left && !r.alive(start_hook_1)) TUT_STAGE = cut_right;
}

o_par_tut_hands::Ease o_tut_hand_0::fade_in() const { return step(0.1); }

void o_tut_hand_0::go_to_start(int demonstration) {
    if (demonstration == aim) {
        if (const o_hero* h = hero()) place({h->x, h->y}, true);
        return;
    }
    place({demonstration == cut_left ? cut_left_x : cut_right_x, cut_top}, true);
}

o_par_tut_hands::Phases o_tut_hand_0::phases(int) const {
    // The aim and both cuts go alike: only where they move differs.
    static constexpr Phase shown[] = {press(step(0.5)), move(step(15)), lift(step(0.5)), fade_out(step(0.1))};
    return shown;
}

std::optional<eng::Vec2> o_tut_hand_0::move_target(int demonstration) const {
    if (demonstration != aim) return eng::Vec2{x, cut_bottom};
    if (const o_block_colour* block = colour_block(0)) return eng::Vec2{block->x, block->y};
    return std::nullopt;
}

o_par_tut_hands::Trail o_tut_hand_0::trail() const {
    if (my_alpha == 0) return Trail::none;
    return playing(aim) ? Trail::aim_dots_from_anchor : Trail::cut_dashes;
}
