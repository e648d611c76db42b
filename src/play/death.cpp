#include "play/death.h"

#include "core/globals.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/sound.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/lesson.h"
#include "play/overlay.h"
#include "play/pickups.h"
#include "presentation/effects.h"
#include "save/save_store.h"
#include "services/achievements.h"
#include "services/analytics_events.h"
#include "services/services.h"

namespace {

// Frames from the end of a run to the game-over screen: an explosion is given time to play,
// a fall has nothing to show.
constexpr int game_over_delay = 90;
constexpr int game_over_delay_after_fall = 30;

eng::Room& room() { return process.rt->room(); }

enum class Ending { death, fall };

void drop_aim_and_close_menu(o_hero* hero) {
    if (hero) hero->PULL = false;
    if (o_par_overlay* menu = overlay()) {
        menu->button_toggle = MenuShown::closed_at_death;
        menu->run_ended();
    }
}

void burst_what_is_left() {
    if (lesson_run()) return;
    room().each<o_par_collect>([](o_par_collect& pickup) {
        room().create<o_mini_explosion>(pickup.x, pickup.y);
        pickup.destroy();
    });
    room().each<o_block_colour>([](o_block_colour& block) {
        room().create<o_eff_explosion_block>(block.x, block.y)->image_blend = block.image_blend;
        block.destroy();
    });
}

// A lesson is no run of the board, and raises no best; nor does a development or a watched run.
void close_the_score(o_control& control) {
    control.record_run();
    if (run_counts() && control.SCORE > control.SCORE_TOP) {
        control.SCORE_TOP = control.SCORE;
        control.store_best(control.SCORE_TOP);
        // A day's best is the day's alone: no platform's board has a daily shaft.
        if (control.MODE_TYPE != GameMode::daily)
            ACH_post_score(services(), control.SCORE_TOP, process.main->GAME_MODE);
    }
    control.ending = RunEnding::over;
}

// A lesson shows its own failure sign and starts again instead.
void open_game_over_after(int frames) {
    if (lesson_run()) {
        if (o_par_lesson* l = lesson()) l->lesson_failed();
    } else if (o_par_overlay* menu = overlay()) {
        menu->open_game_over_after(frames);
    }
}

// A run ends once: a second fatal event in the same run (the life timer running out while
// the explosion plays) would sound, report and restart the game-over countdown again.
void end_run(Ending ending) {
    if (run_over()) return;
    o_hero* hero = room().first<o_hero>();
    if (ending == Ending::fall) {
        if (hero && hero->WHY_ACH == 0 && !watched_run()) ACH_post_fall_without_weld(services());
        if (o_control* control = run_controller()) control->REASON = "Fallen";
    }
    drop_aim_and_close_menu(hero);
    if (hero) {
        if (ending == Ending::death) {
            explode_hero(room(), hero->x, hero->y, requested_colour());
        } else {
            hero->DEAD = true;
        }
        hero->park();
    }
    hooks_destroy_all(false);
    burst_what_is_left();
    o_control* control = run_controller();
    if (control) close_the_score(*control);
    perks_fatal_reset();
    open_game_over_after(ending == Ending::death ? game_over_delay : game_over_delay_after_fall);
    if (ending == Ending::death) {
        s_play("sn_dead_1");
        s_play("sn_dead_0");
    }
    if (run_counts())
        AN_post_loss_reason(services(),
                            control->MODE_TYPE == GameMode::daily ? GameMode::daily : process.main->GAME_MODE,
                            control->SCORE, control->REASON);
}

}  // namespace

void hero_dead(const char* reason, bool red) {
    if (run_over()) return;
    if (red) room().clear_colour = c_red;
    if (o_control* control = run_controller()) control->REASON = reason;
    end_run(Ending::death);
}

void hero_dead() { end_run(Ending::death); }

void hero_fallen() { end_run(Ending::fall); }
