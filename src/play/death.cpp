#include "play/death.h"

#include "engine/room.h"
#include "engine/runtime.h"
#include "menus/fast_menu.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "presentation/effects.h"
#include "save/save_store.h"
#include "services/achievements.h"
#include "services/analytics_events.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace {

// Frames from the end of a run to the game-over screen: an explosion is given time to play,
// a fall has nothing to show.
constexpr int game_over_delay = 90;
constexpr int game_over_delay_after_fall = 30;

eng::Room& room() { return G.rt->room(); }

// A run ends once: a second fatal event in the same run (the life timer running out while
// the explosion plays) would sound, report and restart the game-over countdown again.
bool run_already_over() {
    const o_control* control = run_controller();
    return control && control->END != 0;
}

void drop_aim_and_close_menu(o_hero* hero) {
    if (hero) hero->PULL = 0;
    if (o_FAST_MENU_CONTROL* menu = overlay()) menu->button_toggle = -1;
}

void burst_what_is_left() {
    if (truth(G.TUTORIAL)) return;
    room().each<o_par_collect>([](o_par_collect& pickup) {
        room().create<o_mini_explosion>(pickup.x, pickup.y);
        pickup.destroy();
    });
    room().each<o_block_colour>([](o_block_colour& block) {
        room().create<o_eff_explosion_block>(block.x, block.y)->image_blend = block.image_blend;
        block.destroy();
    });
}

void close_the_score() {
    o_control* control = run_controller();
    if (!control) return;
    if (control->SCORE > control->SCORE_TOP && !truth(G.TUTORIAL)) {
        control->SCORE_TOP = control->SCORE;
        sv_topscore_set(control->SCORE_TOP);
        ACH_post_score(control->SCORE_TOP);
    }
    control->END = 1;
}

// The tutorial shows its own failure sign and restarts the lesson instead.
void open_game_over_after(int frames) {
    if (truth(G.TUTORIAL)) return;
    if (o_FAST_MENU_CONTROL* menu = overlay()) menu->timer[0] = frames;
}

}  // namespace

void hero_dead(const char* reason, bool red) {
    if (run_already_over()) return;
    if (red) room().clear_colour = c_red;
    if (o_control* control = run_controller()) control->REASON = reason;
    hero_dead();
}

void hero_dead() {
    if (run_already_over()) return;
    o_hero* hero = room().first<o_hero>();
    drop_aim_and_close_menu(hero);
    if (hero) {
        room().create<o_eff_explosion>(hero->x, hero->y);
        hero->park();
    }
    hooks_destroy_all(false);
    open_game_over_after(game_over_delay);
    burst_what_is_left();
    close_the_score();
    perks_fatal_reset();
    s_play("sn_dead_1");
    s_play("sn_dead_0");
    AN_post_loss_reason();
}

void hero_fallen() {
    if (run_already_over()) return;
    o_hero* hero = room().first<o_hero>();
    if (hero && hero->WHY_ACH == 0) ACH_post_fall_without_weld();
    drop_aim_and_close_menu(hero);
    if (hero) {
        hero->DEAD = 1;
        hero->park();
    }
    if (o_control* control = run_controller()) control->REASON = "Fallen";
    hooks_destroy_all(false);
    burst_what_is_left();
    close_the_score();
    perks_fatal_reset();
    open_game_over_after(game_over_delay_after_fall);
    AN_post_loss_reason();
}
