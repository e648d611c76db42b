// The switches' screens as a player reaches them: a save of a player past the tutorial (or
// still in it) with the sound settings given, booted into the menu room, and from there the
// settings room. Where a switch stands is worked out from the menu anchor and its offset, as
// the layout places it.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/control.h"
#include "play/run_state.h"
#include "save/save_file.h"
#include "save/save_map.h"

namespace switch_support {

// The switches' offsets from the menu anchor and the reach of their knob or label.
inline constexpr double music_dy = -128, sound_dy = -48, mode_dy = 160, end_x = 98;

struct Player {
    int music = 1, sound = 1;
    int tutorial = -1;  // -1: done
};

inline SaveMap saved(const std::filesystem::path& dir) { return save_map_from_text(read_sav_value(dir)); }

class Screens {
public:
    explicit Screens(Player p = {}) {
        char pattern[] = "/tmp/vorlin-switches-XXXXXX";
        dir_ = mkdtemp(pattern);
        SaveMap map = SaveMap::object();
        sv_sub_reset_system(map);
        map["TUTORIAL"] = p.tutorial;
        map["MUSIC_ON"] = p.music;
        map["SOUND_ON"] = p.sound;
        EXPECT_TRUE(write_sav_value(dir_, save_map_to_text(map)));
        g = std::make_unique<GameHarness>(1, dir_);
        g->run(60);  // past the first-time cover, the menu open
        EXPECT_EQ(g->room().name(), "r_menu_just");
        wait_for_menu();
    }
    ~Screens() {
        g.reset();
        std::filesystem::remove_all(dir_);
    }

    void open_settings() {
        room_trans("r_settings", false);
        ASSERT_TRUE(g->run_until([] { return !room_fading(); }, 60));
        ASSERT_EQ(g->room().name(), "r_settings");
        wait_for_menu();
    }

    // View pixels of a point at (dx, dy) from the menu anchor.
    double vx(double dx = 0) { return g->view_x(run_state().menu.x + dx); }
    double vy(double dy) { return g->view_y(run_state().menu.y + dy); }

    SaveMap saved() const { return switch_support::saved(dir_); }

    std::unique_ptr<GameHarness> g;

private:
    // Until the menu's spring has settled, so the switches stand at their places full size.
    void wait_for_menu() {
        ASSERT_TRUE(g->run_until([] { return run_controller() && run_controller()->fmenu_timer >= 1; }, 120));
        g->frame();
    }
    std::filesystem::path dir_;
};

}  // namespace switch_support
