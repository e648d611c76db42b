#include "engine/room.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "tutorial/hands.h"
#include "tutorial/signs.h"

namespace {

// The jump perk ends by firing two fresh hooks onto the walls: the hero hangs again.
constexpr int hooks_after_jump = 2;

}  // namespace

void o_par_perk_hands::after_cycle() {
    // Only the jump perk's pickup ends the stage; two hooks alone are the room's start.
    const bool shown_all =
        TUT_STAGE == no_demonstration && TUT_ACTION == no_demonstration && TUT_NUMBER == no_demonstration;
    if (!shown_all || room().count<o_hook>() < hooks_after_jump) return;
    room().create<o_tut_good>(x, y);
    destroy();
}

o_par_tut_hands::Ease o_par_perk_hands::fade_in() const { return factor(0.15); }

void o_par_perk_hands::go_to_start(int) {
    if (const o_hero* h = hero()) place({h->x, h->y}, true);
}

o_par_tut_hands::Phases o_par_perk_hands::phases(int) const {
    static constexpr Phase aim[] = {press(factor(0.2)), move(factor(0.15)), lift(factor(0.2)),
                                    fade_out(factor(0.15))};
    return aim;
}

std::optional<eng::Vec2> o_par_perk_hands::move_target(int) const {
    if (const o_perk_jump* perk = room().first<o_perk_jump>()) return eng::Vec2{perk->x, perk->y};
    return std::nullopt;
}

o_par_tut_hands::Trail o_par_perk_hands::trail() const {
    return my_alpha == 0 ? Trail::none : visible_trail();
}
