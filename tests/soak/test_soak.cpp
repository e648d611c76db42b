// The soak: the real game, headless, for many frames of a random player's input (presses,
// drags, taps on the buttons and the hero, double taps, releases with no press, pointers far
// outside the view, the development keys and the back key) and of the renderer losing its
// targets, through every room, both modes, the tutorial, the pause and game-over screens.
// Every frame must keep the menus' rules (menu_invariants.h), and the soak must end with a
// whole save file; under the sanitizers, with no report and no leak.
//
//   VORLIN_SOAK_FRAMES=100000 build-sanitize/vorlin_tests --gtest_filter='Soak.*'
// The test command runs a short form of 20,000 frames; docs/reliability.md has the long one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "game_harness.h"
#include "menu_invariants.h"
#include "play/overlay.h"
#include "random_player.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "temp_folder.h"

namespace {

long env_number(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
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
    MenuInvariants rules;
    for (long f = 0; f < frames; ++f) {
        const RoomTraits& due = rooms[static_cast<std::size_t>(f / stretch) % rooms.size()];
        away_from_due = g->room().name() == due.name ? 0 : away_from_due + 1;
        if ((f % stretch == 0 || away_from_due > wander) && away_from_due > 0 && !room_fading()) {
            G.TUTORIAL = due.role == RoomRole::lesson ? 1 : -1;
            go_the_games_way(g->room(), due);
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
        rules.check(f, g->room());
        ++frames_in[place_of(g->room())];
        if (g->game().quitting()) {
            // The back key on the menu quits, as on a phone: the player starts the game again.
            g->quit();
            EXPECT_TRUE(whole_save(dir)) << read_sav_value(dir);
            g.reset();  // one game a process: the next boots once this one has gone
            g = std::make_unique<GameHarness>(seed + launches++, dir);
            ASSERT_TRUE(g->ok());
            sample = {};
            rules.forget();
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
