#include "tutorial/lesson_rooms.h"

#include "core/layout.h"
#include "core/room_table.h"
#include "engine/types.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "tutorial/hands.h"
#include "tutorial/lesson.h"
#include "tutorial/lesson_marks.h"

// Every lesson room is a play room 1024 high with the hero starting at (192, 768), hanging
// from its starting hooks (one, 40 px above it, in the double-tap lesson).

namespace {

// Lesson 1: the block straight above the hero, the same as in the menu room.
constexpr eng::Vec2 first_block{view_centre_x, 640};

// Lesson 2: up and to the right of the hero, on the line to the right wall, so that the hook
// the hand aims through it pulls the hero across it.
constexpr eng::Vec2 jump_perk{250, 664};

// Lesson 3: the starting hook rises into the lower block, and the hero hangs pressed under it.
// A double tap swings the hero out to rest against one of the block's sides. The goal stands
// up and to the right, behind the lower block as seen from below it and from its left side, and
// in plain sight, wider than a hook, from anywhere on its right side; a hero on the left is
// shown the double tap again. Standing aside, the goal's marker keeps clear of the rope slots.
constexpr eng::Vec2 lower_block{view_centre_x, 672};
constexpr eng::Vec2 goal_block{296, 584};

// Lesson 4: two drifting blocks, one well above the hero and one beyond the room's top edge, the
// first point line. A block sweeps its row from wall to wall, turning back short of a hero resting
// there: with one row to pass on the climb, the hero mostly rests where no block reaches it, and
// mostly sees the far wall.
constexpr double climb_first_row = 500, climb_row_step = 600;
constexpr int climb_rows = 2;
constexpr double climb_left_x = 120, climb_right_x = 264;
// The arrow stands just below the first point line, pointing over it.
constexpr eng::Vec2 climb_arrow{view_centre_x, 64};

// From the room's start, or from the tap in the menu room, the run is the lesson's: the last
// lesson, the climb, opens on its goal and lets the colours fall as they may.
void take_the_run(int lesson) {
    if (o_control* control = run_controller())
        control->set_run({.lesson = true,
                          .asks_first_block = lesson != last_lesson,
                          .goal_at_top = lesson == last_lesson});
}

}  // namespace

void place_menu_lesson(eng::Room& room) { room.place<o_lesson>(0, 0); }

void set_up_menu_lesson(eng::Room& room) {
    if (const o_lesson* l = room.first<o_lesson>(); l && l->first_lesson_due()) take_the_run(0);
}

void start_menu_lesson(eng::Room& room) {
    auto* block = room.create<o_block_colour>(first_block.x, first_block.y);
    block->still = true;
    if (o_colour_request* holder = colour_holder()) holder->request_colour = block->image_blend;
    take_the_run(0);
}

void place_lesson(eng::Room& room, int lesson) {
    room.place<o_lesson>(0, 0);
    switch (lesson) {
        case 0:
            room.place<o_block_colour>(first_block.x, first_block.y);
            room.place<o_tut_hand_0>(hand_start_x, 0);
            break;
        case 1:
            room.place<o_perk_jump>(jump_perk.x, jump_perk.y);
            room.place<o_tut_hand_1>(hand_start_x, 0);
            break;
        case 2:
            room.place<o_block_colour>(lower_block.x, lower_block.y);
            room.place<o_block_colour>(goal_block.x, goal_block.y);
            room.place<o_tut_target>(goal_block.x, goal_block.y);
            room.place<o_tut_hand_2>(hand_start_x, 0);
            break;
        default:
            for (int row = 0; row < climb_rows; ++row)
                room.place<o_block_colour>(row % 2 == 0 ? climb_left_x : climb_right_x,
                                           climb_first_row - climb_row_step * row);
            room.place<o_tut_arrow>(climb_arrow.x, climb_arrow.y);
            room.place<o_tut_hand_3>(hand_start_x, 0);
            break;
    }
}

void set_up_lesson(eng::Room& room, int lesson) {
    take_the_run(lesson);
    o_colour_request* holder = colour_holder();
    if (lesson == 0) {
        room.each<o_block_colour>([](o_block_colour& b) { b.still = true; });
        if (const o_block_colour* block = room.first<o_block_colour>(); block && holder)
            holder->request_colour = block->image_blend;
        room.each<o_tut_hand_0>([](o_tut_hand_0& hand) { hand.TUT_NUMBER = 0; });
    } else if (lesson == 2 && holder) {
        // One colour for the starting hook and both blocks: the first of the palette.
        const eng::Colour colour = holder->colour[0];
        holder->request_colour = colour;
        room.each<o_block_colour>([&](o_block_colour& b) {
            b.still = true;
            b.image_blend = colour;
        });
        room.each<o_hook>([&](o_hook& h) {
            h.lifts_at_start = true;
            h.image_blend = colour;
        });
    }
}
