/*
 * Runs the board button and the pair of sub-buttons it opens and retracts. The link between them
 * is my_obj: while it holds the board button's id a sub-button springs outwards, and once
 * retract() clears it the sub-button shrinks back and destroys itself. On a phone the presses lead
 * to the platform's game service; elsewhere the leader button opens the game's own card.
 */
#include "menus/buttons_board.h"

#include "core/process.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "menus/board_screen.h"
#include "services/services.h"

namespace {

// At a spring value of 1 the sub-buttons stand 48 to the right of their start and 29 above or
// below it.
constexpr double reach_x = 48, reach_y = 29;
constexpr double open_step = 0.013, open_wobble = 12, retract_step = 0.1;
constexpr int leader_delay = 10;

bool on_a_phone() { return is_phone(services().platform); }

void sign_in_on_a_phone() {
    if (on_a_phone() && !services().signed_in()) services().sign_in();
}

}  // namespace

void o_button_board::on_create() { family_create(process.art.s_button_board); }

void o_button_board::action() {
    sign_in_on_a_phone();
    // Sub-buttons on their way back still exist, so a press in that time retracts them again and
    // no second pair is made.
    if (room().exists<BoardSubButton>()) {
        room().each<BoardSubButton>([](BoardSubButton& b) { b.retract(); });
        return;
    }
    // my_obj has to be set before the sub-button's first spring step, which destroys one that has
    // no owner and a spring value of 0.
    room().create<o_button_achievement>(x, y)->my_obj = id;
    room().create<o_button_leader>(x, y)->my_obj = id;
}

void BoardSubButton::sub_create(eng::SpriteId picture, int direction) {
    family_create(picture);
    direction_ = direction;
    start_x = x;
    start_y = y;
}

eng::Vec2 BoardSubButton::place() const {
    return {start_x + reach_x * spring_value, start_y + reach_y * spring_value * direction_};
}

void BoardSubButton::buttons_leaderboard_coord() {
    if (my_obj != eng::no_id) {
        if (spring_timer < 1) {
            spring_timer = jfx_timer_one(spring_timer, open_step);
            spring_value = jfx_spring(spring_timer, 0.4, open_wobble);
        }
    } else if (spring_value != 0) {
        spring_value = eng::Approach(spring_value, 0, retract_step);
    }
    if (my_obj == eng::no_id && spring_value == 0) destroy();
    const eng::Vec2 p = place();
    x = p.x;
    y = p.y;
    // Multiplied, not set, so the spring scales whatever size family_update has left; that call
    // must therefore come first.
    image_xscale *= spring_value;
    image_yscale *= spring_value;
}

void o_button_achievement::on_create() { sub_create(process.art.s_button_achievement, -1); }

void o_button_achievement::on_update() {
    family_update();
    buttons_leaderboard_coord();
}

void o_button_achievement::action() {
    if (!on_a_phone()) return;
    sign_in_on_a_phone();
    if (services().available()) services().show_achievements();
}

void o_button_leader::on_create() {
    sub_create(process.art.s_button_leader, 1);
    timer[0] = leader_delay;
}

void o_button_leader::on_timer(int n) {
    if (n == 0) started = true;
}

void o_button_leader::on_update() {
    family_update();
    if (started) {
        // A retract during the wait takes effect here: the first step finds no owner and a spring
        // value of 0, and the button goes without having been seen.
        buttons_leaderboard_coord();
    } else {
        image_xscale = image_yscale = 0;
    }
}

// With no game service, the board is this machine's own.
void o_button_leader::action() {
    if (!on_a_phone()) {
        open_board_screen();
        return;
    }
    sign_in_on_a_phone();
    if (services().available()) services().show_leaderboards();
}
