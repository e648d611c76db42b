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

void o_par_perk_hands::lesson_rules() {
    // The pickup's -1 means the stage is over, whatever the ropes.
    if (TUT_STAGE == no_demonstration) return;
    TUT_STAGE = lines_number() >= rope_limit() ? cut : aim;
    // A cut the swinging hero has come too close to is shown again from where it is now.
    if (playing(cut) && shown_cut && !copyable(*shown_cut)) {
        TUT_ACTION = no_demonstration;
        TUT_NUMBER = cut;
        order = 0;
        my_alpha = 0;
    }
}

void o_par_perk_hands::after_cycle() {
    // Only the jump perk's pickup ends the stage; two hooks alone are the room's start.
    const bool shown_all =
        TUT_STAGE == no_demonstration && TUT_ACTION == no_demonstration && TUT_NUMBER == no_demonstration;
    if (!shown_all || room().count<o_hook>() < hooks_after_jump) return;
    room().create<o_tut_good>(x, y);
    destroy();
}

o_par_tut_hands::Ease o_par_perk_hands::fade_in() const { return factor(0.15); }

// A cut that cannot be copied yet does not show.
double o_par_perk_hands::fade_in_target() const { return TUT_NUMBER == cut && !shown_cut ? 0 : 1; }

void o_par_perk_hands::go_to_start(int demonstration) {
    const o_hero* h = hero();
    if (!h) return;
    if (demonstration == aim) {
        place({h->x, h->y}, true);
        return;
    }
    const o_hook* lowest = lowest_hook();
    shown_cut = lowest ? cut_across(*lowest, *h) : std::nullopt;
    if (shown_cut) place(shown_cut->from, true);
}

o_par_tut_hands::Phases o_par_perk_hands::phases(int demonstration) const {
    static constexpr Phase aim_at_perk[] = {press(factor(0.2)), move(factor(0.15)), lift(factor(0.2)),
                                            fade_out(factor(0.15))};
    static constexpr Phase cut_rope[] = {press(factor(0.2)), move(factor(0.15), Arrival::on_target),
                                         lift(factor(0.2)), fade_out(factor(0.15))};
    return demonstration == cut ? Phases{cut_rope} : Phases{aim_at_perk};
}

std::optional<eng::Vec2> o_par_perk_hands::move_target(int demonstration) const {
    if (demonstration == cut) return shown_cut ? std::optional{shown_cut->to} : std::nullopt;
    if (const o_perk_jump* perk = room().first<o_perk_jump>()) return eng::Vec2{perk->x, perk->y};
    return std::nullopt;
}

o_par_tut_hands::Trail o_par_perk_hands::trail() const {
    if (my_alpha == 0) return Trail::none;
    return playing(cut) ? Trail::cut_dashes : visible_trail();
}
