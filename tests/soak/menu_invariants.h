// What no press may break in the menus, checked after every frame of random play: each rule
// broken is reported once, with the first frame that broke it.
//
//   MenuInvariants rules;
//   g.game().tick(sample, false);
//   rules.check(frame, g.room());
//   rules.forget();                 // after a relaunch: nothing carries over
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "engine/room.h"
#include "menus/buttons_corner.h"
#include "menus/menu_buttons.h"
#include "menus/title.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/overlay.h"
#include "play/run_state.h"
#include "random_player.h"

class MenuInvariants {
public:
    void check(long frame, eng::Room& room) {
        frame_ = frame;
        place_ = place_of(room);
        one_of_each_button(room);
        const o_control* control = room.first<o_control>();
        run_over_ = control && control->ending != RunEnding::playing;
        if (run_over_ && room.exists<o_button_fast_menu>()) broken("a pause button once the run is over");
        title_means_menu_mode(room);
        nothing_counts_while_paused(room);
    }
    void forget() { paused_.reset(); }

private:
    // What a paused run must keep as it was: every timer of the hero, the hooks and the run
    // controller, the perk's countdown and the Time life timer.
    struct Clocks {
        std::map<eng::Id, std::array<int, eng::timer_count>> timers;
        double perk = 0;
        int life = 0;
        bool operator==(const Clocks&) const = default;
    };

    void broken(const std::string& rule) {
        if (reported_.insert(rule).second)
            ADD_FAILURE() << "frame " << frame_ << " in " << place_ << ": " << rule;
    }

    void one_of_each_button(eng::Room& room) {
        std::map<std::string, int> count;
        room.each<o_par_menu_buttons>([&](const o_par_menu_buttons& b) { ++count[b.kind_name()]; });
        room.each<TopLeftButton>([&](const TopLeftButton& b) { ++count[b.kind_name()]; });
        for (const auto& [kind, n] : count)
            if (n > 1) broken("more than one " + kind);
    }

    // The title stands over the menu screen: its room is in menu mode unless a run has begun
    // there (going, paused, or over), and menu mode is only ever where a title stands.
    void title_means_menu_mode(eng::Room& room) {
        const bool title = room.exists<o_THIS_IS_MENU>();
        const Screen shown = overlay_screen();
        const bool run_begun = room.exists<o_button_fast_menu>() || run_over_ || shown == Screen::pause ||
                               shown == Screen::award;
        if (title && !run_state().at_menu && !run_begun)
            broken("the title shows outside menu mode with no run begun");
        const bool start_room = room_traits(room).role == RoomRole::start;
        if (!title && run_state().at_menu && !start_room) broken("menu mode in a room with no title");
    }

    void nothing_counts_while_paused(eng::Room& room) {
        // A room switch happens once a fade has closed; the next room's clocks are its own.
        const bool switched = fade_ != Fade::clearing && process.main->fade == Fade::clearing;
        fade_ = process.main->fade;
        if (room.world().update_rate() != 0) {
            paused_.reset();
            return;
        }
        Clocks now = clocks(room);
        if (paused_ && !switched) {
            for (auto& [id, timers] : paused_->timers)
                if (now.timers.contains(id) && now.timers[id] != timers)
                    broken(std::string("the timers of ") + room.find(id)->kind_name() + " ran while paused");
            if (now.perk != paused_->perk) broken("the perk's countdown ran while paused");
            if (now.life != paused_->life) broken("the life timer ran while paused");
        }
        paused_ = std::move(now);
    }

    static Clocks clocks(eng::Room& room) {
        Clocks c;
        room.each<o_hero>([&](const o_hero& h) {
            c.timers[h.id] = h.timer;
            c.life = h.LIFE_TIMER;
        });
        room.each<o_hook>([&](const o_hook& h) { c.timers[h.id] = h.timer; });
        room.each<o_control>([&](const o_control& r) {
            c.timers[r.id] = r.timer;
            c.perk = r.PERK_TIMER;
        });
        return c;
    }

    long frame_ = 0;
    bool run_over_ = false;
    std::string place_;
    Fade fade_ = Fade::none;
    std::optional<Clocks> paused_;
    std::set<std::string> reported_;
};
