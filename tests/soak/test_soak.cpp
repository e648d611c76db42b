// The soak: the real game, headless, for many frames of a random player's input (presses,
// drags, taps on the buttons and the hero, double taps, releases with no press, pointers far
// outside the view, the development keys and the back key) and of the renderer losing its
// targets, through every room, both modes, the tutorial, the pause and game-over screens.
// It must end with a whole save file; under the sanitizers, with no report and no leak.
//
//   VORLIN_SOAK_FRAMES=100000 build-sanitize/vorlin_tests --gtest_filter='Soak.*'
// The test command runs a short form of 20,000 frames; docs/reliability.md has the long one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "game_harness.h"
#include "menus/menu_buttons.h"
#include "play/hero.h"
#include "play/overlay.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "temp_folder.h"

namespace {

long env_number(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// A player with no idea of the rules: each frame, a few chances of each thing a hand can do.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    void play(eng::Room& room, eng::InputSample& s) {
        if (s.held) {
            // A drag heads somewhere, so that it aims a hook or swipes across ropes.
            s.x += (drag_to_.x - s.x) / 6 + spread(4);
            s.y += (drag_to_.y - s.y) / 6 + spread(4);
            if (--hold_left_ <= 0) s.released = true, s.held = false;
        } else if (chance(0.04)) {
            aim(room, s);
            drag_to_ = {uniform(-40, 424), uniform(-40, 552)};
            hold_left_ = static_cast<int>(uniform(0, 40));
            const o_hero* hero = room.first<o_hero>();
            if (hero && chance(0.1)) {
                // A swipe right across the view just above the hero, through all of its ropes.
                const double y = hero->y - room.view.y - 30;
                s.x = 2, s.y = y;
                drag_to_ = {382, y};
                hold_left_ = 20;
            }
            s.pressed = true;
            if (hold_left_ == 0)
                s.released = true;  // a tap: press and release in one frame
            else
                s.held = true;
        } else if (chance(0.004)) {
            aim(room, s);
            s.released = true;  // a release with no press
        }
        if (chance(0.006)) {
            aim(room, s);
            s.secondary_pressed = true;
        }
        const struct {
            eng::KeyCode key;
            double chance;
        } keys[] = {{Key::BACK, 0.0015}, {Key::LEFT, 0.003},   {Key::RIGHT, 0.003}, {Key::R, 0.0005},
                    {Key::L, 0.0002},    {Key::SPACE, 0.0003}, {Key::UP, 0.001},    {Key::DOWN, 0.001}};
        for (const auto& k : keys) {
            const int code = static_cast<int>(k.key);
            if (chance(k.chance)) {
                s.key_pressed[code] = true;
                s.key_held[code] = !s.key_held[code];
            }
        }
    }

    bool chance(double p) { return uniform(0, 1) < p; }

private:
    // Mostly anywhere in the view; often the hero or a button, as a player aims; now and then
    // far outside the view.
    void aim(eng::Room& room, eng::InputSample& s) {
        const double pick = uniform(0, 1);
        s.x = uniform(0, 384);
        s.y = uniform(0, 512);
        if (pick < 0.15) {
            if (const o_hero* hero = room.first<o_hero>())
                s.x = hero->x - room.view.x, s.y = hero->y - room.view.y;
        } else if (pick < 0.35) {
            std::vector<eng::Vec2> buttons;
            room.each<o_par_menu_buttons>([&](const o_par_menu_buttons& b) {
                buttons.push_back({b.x - room.view.x, b.y - room.view.y});
            });
            if (!buttons.empty()) {
                const eng::Vec2 b =
                    buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng_)];
                s.x = b.x, s.y = b.y;
            }
        } else if (pick < 0.40) {
            s.x = spread(1e7);
            s.y = spread(1e7);
        }
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double spread(double r) { return uniform(-r, r); }

    std::mt19937_64 rng_;
    int hold_left_ = 0;
    eng::Vec2 drag_to_;
};

// Where the soak goes: every room, and the screens and modes inside them.
std::string place_of(eng::Room& room) {
    const RoomTraits& traits = room_traits(room);
    std::string place(traits.name);
    if (traits.role == RoomRole::lesson && G.TUTORIAL > 0.5) place += " (tutorial)";
    switch (overlay_screen()) {
        case Screen::pause: return place + " paused";
        case Screen::game_over: return place + " game over";
        default: return place;
    }
}

bool whole_save(const std::filesystem::path& dir) {
    const SavFileText file = read_sav_file(dir);
    if (file.state != SavFileState::read) return false;
    const SaveMap map = save_map_from_text(file.value);
    SaveMap keys = SaveMap::object();
    sv_sub_reset_system(keys);
    for (const auto& [key, value] : keys.items())
        if (!map.contains(key)) return false;
    return save_map_to_text(map) == file.value;
}

}  // namespace

// The soak keeps one save folder across its launches, as a phone keeps the game's.
class Soak : public TempFolderTest {};

TEST_F(Soak, ARandomPlayerThroughEveryRoomLeavesAWholeSave) {
    const long frames = env_number("VORLIN_SOAK_FRAMES", 20000);
    const auto seed = static_cast<std::uint64_t>(env_number("VORLIN_SOAK_SEED", 1));
    auto g = std::make_unique<GameHarness>(seed, dir);
    ASSERT_TRUE(g->ok());
    RandomPlayer player(seed);
    // Each stretch of the soak is due in the next room of the table, so that every one is
    // played in however short a soak. The player may go elsewhere through the buttons, and
    // is brought back after a while.
    const std::vector<RoomTraits> rooms(std::begin(room_table) + 1, std::end(room_table));
    const long stretch = std::max(600L, frames / static_cast<long>(rooms.size()));
    const long wander = 300;
    long away_from_due = 0;
    std::map<std::string, long> frames_in;
    int launches = 1;
    eng::InputSample sample;
    for (long f = 0; f < frames; ++f) {
        const RoomTraits& due = rooms[static_cast<std::size_t>(f / stretch) % rooms.size()];
        away_from_due = g->room().name() == due.name ? 0 : away_from_due + 1;
        if ((f % stretch == 0 || away_from_due > wander) && away_from_due > 0 && process.main->TRAN == 0) {
            G.TUTORIAL = due.role == RoomRole::lesson ? 1 : -1;
            room_trans(due.name, true);
            away_from_due = 0;
        }
        player.play(g->room(), sample);
        if (player.chance(0.0005)) {
            SDL_Event lost{};
            lost.type = player.chance(0.5) ? SDL_RENDER_TARGETS_RESET : SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&lost);
        }
        g->game().tick(sample, f % 30 == 0);
        sample.next_frame();
        ++frames_in[place_of(g->room())];
        if (g->game().quitting()) {
            // The back key on the menu quits, as on a phone: the player starts the game again.
            g->quit();
            EXPECT_TRUE(whole_save(dir)) << read_sav_value(dir);
            g.reset();  // one game a process: the next boots once this one has gone
            g = std::make_unique<GameHarness>(seed + launches++, dir);
            ASSERT_TRUE(g->ok());
            sample = {};
        }
    }
    SDL_FlushEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
    g->quit();
    const bool whole = whole_save(dir);
    const std::string saved = read_sav_value(dir);
    g.reset();

    std::string seen;
    for (const auto& [place, n] : frames_in) seen += "  " + place + ": " + std::to_string(n) + "\n";
    std::printf("%ld frames in %d launches, seed %llu, in each place:\n%s", frames, launches,
                static_cast<unsigned long long>(seed), seen.c_str());
    EXPECT_TRUE(whole) << saved;
    for (const RoomTraits& room : rooms) {
        const auto in_room = frames_in.lower_bound(std::string(room.name));
        EXPECT_TRUE(in_room != frames_in.end() && in_room->first.starts_with(room.name)) << room.name;
    }
    // The screens come up as the player plays: somewhere, whatever the seed.
    for (const char* screen : {" paused", " game over"}) {
        bool shown = false;
        for (const auto& [place, n] : frames_in) shown = shown || place.ends_with(screen);
        EXPECT_TRUE(shown) << screen << "\n" << seen;
    }
}
