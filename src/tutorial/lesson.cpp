/*
 * Turns a run's events into lesson steps: a clamp or the jump perk moves the guide hands on, and
 * success or failure replaces them with a sign.
 */
#include "tutorial/lesson.h"

#include "core/globals.h"
#include "core/room_table.h"
#include "engine/room.h"
#include "play/blocks.h"
#include "play/hook.h"
#include "tutorial/hands.h"
#include "tutorial/lesson_marks.h"
#include "tutorial/lesson_rooms.h"
#include "tutorial/signs.h"

namespace {

// Counted from 0, matching case 2 in place_lesson.
constexpr int double_tap_lesson = 2;

}  // namespace

bool o_lesson::first_lesson_due() const { return truth(G.TUTORIAL); }

void o_lesson::first_lesson_started() {
    start_menu_lesson(room());
    room().create<o_tut_hand_0>(hand_start_x, 0)->TUT_NUMBER = 0;
}

void o_lesson::block_clamped(o_hook& hook, o_block_colour& block) {
    bool first_hand_shown = false;
    room().each<o_tut_hand_0>([&](o_tut_hand_0& hand) {
        first_hand_shown = true;
        // Only the first clamp counts; later ones leave the stage and object_need alone.
        if (hand.TUT_STAGE != 0) return;
        // With start_hook_1 already gone, cut_left (1) is skipped for cut_right (2).
        hand.TUT_STAGE = room().alive(hand.start_hook_1) ? 1 : 2;
        hand.object_need = hook.id;
    });
    if (first_hand_shown || room_traits(room()).lesson != double_tap_lesson) return;
    if (!room().first_overlapping<o_tut_target>(block)) return;
    room().create<o_tut_good>(sign_start_x, 0);
    room().destroy_all<o_par_tut_hands>();
}

void o_lesson::jump_perk_taken() {
    room().each<o_tut_hand_1>([](o_tut_hand_1& hand) {
        // The stage must be -1 too, or on_update would ask for a demonstration again.
        hand.TUT_STAGE = hand.TUT_ACTION = hand.TUT_NUMBER = -1;
        hand.my_alpha = 0;
    });
}

void o_lesson::lesson_failed() {
    room().create<o_tut_bad>(sign_start_x, 0);
    room().destroy_all<o_par_tut_hands>();
}
