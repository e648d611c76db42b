// A way out from anywhere: wherever a random player leaves the game (presses during fades,
// double presses, presses on buttons as they appear, the development keys), the back key, or
// the home button where one shows, reaches the menu within 120 frames, and a tap on the hero
// there starts a run. The menus' rules hold all the while.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "core/keys.h"
#include "core/main_control.h"
#include "core/room_table.h"
#include "game_harness.h"
#include "menu_invariants.h"
#include "menus/board_screen.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "play/run_state.h"
#include "random_player.h"
#include "temp_folder.h"

namespace {

constexpr int way_out_frames = 120;
constexpr int trips = 2 * (std::size(room_table) - 1);  // each room of the table but the start twice
constexpr int fade_frames = 30;

class Trip {
public:
    Trip(std::uint64_t seed, const std::filesystem::path& dir) : seed_(seed), dir_(dir), player_(seed) {
        launch();
    }

    // Starts from a room of the table, reached the game's way.
    void enter(const RoomTraits& room) {
        for (int f = 0; f < fade_frames && fading(); ++f) tick({});
        G.TUTORIAL = room.role == RoomRole::lesson ? 1 : -1;
        go_the_games_way(g_->room(), room);
        for (int f = 0; f < 2 * fade_frames && (fading() || g_->room().name() != room.name); ++f) tick({});
    }

    // Random play for a while; a quit from the menu starts the game again, as a player would.
    void wander(int frames) {
        for (int i = 0; i < frames; ++i) {
            player_.play(g_->room(), sample_);
            tick(sample_);
            sample_.next_frame();
            if (g_->game().quitting()) {
                g_->quit();
                g_.reset();
                launch();
            }
        }
    }

    // Back to the menu with the key, or with the home button when one is showing and the
    // player reaches for it; nothing while the view fades. Returns the frames it took, or -1.
    int find_the_menu(bool by_home_button) {
        sample_ = {};  // the player lets go of everything first
        for (int f = 0; f < way_out_frames; ++f) {
            if (at_menu()) return f;
            eng::InputSample in;
            if (!fading()) {
                const o_button_home* home = g_->room().first<o_button_home>();
                if (by_home_button && home && home->image_xscale > 0) {
                    in.x = g_->view_x(home->x), in.y = g_->view_y(home->y);
                    in.pressed = in.released = true;
                } else if (f % 2 == 0) {
                    in.key_pressed[static_cast<int>(Key::BACK)] = true;
                }
            }
            tick(in);
            if (g_->game().quitting()) return -1;
        }
        return at_menu() ? way_out_frames : -1;
    }

    // Once the view has cleared, a tap on the hero starts one run.
    void start_a_run() {
        for (int f = 0; f < fade_frames && fading(); ++f) tick({});
        ASSERT_FALSE(fading());
        const o_hero& hero = *g_->room().first<o_hero>();
        eng::InputSample tap;
        tap.x = g_->view_x(hero.x), tap.y = g_->view_y(hero.y);
        tap.pressed = tap.released = true;
        tick(tap);
        EXPECT_FALSE(run_state().at_menu);
        EXPECT_EQ(g_->room().count<o_button_fast_menu>(), 1);
        EXPECT_FALSE(menu_open());
    }

    std::string place() { return place_of(g_->room()); }

private:
    void launch() {
        g_ = std::make_unique<GameHarness>(seed_ + launches_++, dir_);
        sample_ = {};
        rules_.forget();
    }
    void tick(const eng::InputSample& in) {
        g_->game().tick(in, false);
        rules_.check(frame_++, g_->room());
    }
    static bool fading() { return room_fading(); }
    // The menu screen, with nothing over it that would take the hero's tap, and not on its way
    // out to a room a button there chose.
    bool at_menu() {
        eng::Room& room = g_->room();
        return room.name() == "r_menu_just" && run_state().at_menu && !room.exists<o_board_screen>() &&
               !fading();
    }

    std::uint64_t seed_;
    std::filesystem::path dir_;
    RandomPlayer player_;
    std::unique_ptr<GameHarness> g_;
    eng::InputSample sample_;
    MenuInvariants rules_;
    long frame_ = 0;
    int launches_ = 0;
};

}  // namespace

class WayOut : public TempFolderTest {};

TEST_F(WayOut, TheBackKeyOrHomeReachesTheMenuFromAnywhereAndTheHeroStartsARunThere) {
    std::map<std::string, int> longest;  // the frames each place took at most
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Trip trip(seed, dir);
        for (int n = 0; n < trips; ++n) {
            trip.enter(room_table[1 + n % (std::size(room_table) - 1)]);
            trip.wander(120 + 97 * n);
            const std::string from = trip.place();
            SCOPED_TRACE("seed " + std::to_string(seed) + ", trip " + std::to_string(n) + " from " + from);
            const int took = trip.find_the_menu(n % 2 == 1);
            ASSERT_GE(took, 0) << "no way to the menu";
            longest[from] = std::max(longest[from], took);
            trip.start_a_run();
        }
    }
    for (const auto& [place, frames] : longest) std::printf("  from %s: %d frames\n", place.c_str(), frames);
}
