// Drives the real game headless: a fresh save folder, a fixed seed, scripted pointer input,
// frames stepped one by one, and the state read back as the state dump shows it.
//
//   GameHarness g;                       // boots into r_start, seed 1
//   GameHarness tall(1, {}, VORLIN_TEST_ASSET_DIR, 832);   // laid out for a phone's tall view
//   g.run(60);                           // 60 frames
//   g.tap(192, 400);                     // press and release in one frame, view pixels
//   g.press(192, 400); g.run(5); g.release(300, 200);
//   EXPECT_EQ(g.state()["room"], "r_menu_just");
//   auto* hero = g.room().first<o_hero>();
//   ASSERT_TRUE(g.enter_play());         // r_game, as a player past the tutorial
//   GameHarness bare(GameHarness::DevKeys::off);   // a player's game: R, L, Space do nothing
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/globals.h"
#include "core/keys.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/room_table.h"
#include "core/sound.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/run_state.h"
#include "shell/game.h"
#include "shell/input_script.h"

class GameHarness {
public:
    // The development keys act, as with --dev, unless a test of their rule turns them off.
    enum class DevKeys { on, off };
    explicit GameHarness(DevKeys dev_keys)
        : GameHarness(1, {}, VORLIN_TEST_ASSET_DIR, desktop_view_h, dev_keys) {}
    explicit GameHarness(std::uint64_t seed = 1, std::filesystem::path save_dir = {},
                         std::filesystem::path asset_dir = VORLIN_TEST_ASSET_DIR,
                         double view_h = desktop_view_h, DevKeys dev_keys = DevKeys::on) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (save_dir.empty()) {
            char pattern[] = "/tmp/vorlin-test-XXXXXX";
            save_dir = mkdtemp(pattern);
            owns_dir_ = true;
        }
        dir_ = save_dir;
        std::string error;
        game_ = Game::boot({.headless = true,
                            .save_dir = dir_,
                            .asset_dir = asset_dir,
                            .seed = seed,
                            .dev_keys = dev_keys == DevKeys::on,
                            .view_h = view_h},
                           error);
        if (!game_) ADD_FAILURE() << "boot failed: " << error;
    }
    ~GameHarness() {
        game_.reset();
        if (owns_dir_) std::filesystem::remove_all(dir_);
    }

    // One frame with whatever input has been queued for it.
    void frame() {
        if (watch_input) watch_input(game_->frame(), sample_);
        game_->tick(sample_, false);
        sample_.next_frame();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    // Runs until pred() holds, at most limit frames; returns whether it held.
    template <class P>
    bool run_until(P pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    // Input for the next frame, in view pixels (0..384 across, 0..view height down).
    void press(double x, double y) {
        sample_.x = x, sample_.y = y, sample_.pressed = sample_.held = true;
        frame();
    }
    void move(double x, double y) {
        sample_.x = x, sample_.y = y;
        frame();
    }
    void release(double x, double y) {
        sample_.x = x, sample_.y = y, sample_.released = true, sample_.held = false;
        frame();
    }
    void tap(double x, double y) {
        sample_.x = x, sample_.y = y;
        sample_.pressed = sample_.released = true;
        sample_.held = false;
        frame();
    }
    void secondary(double x, double y) {
        sample_.x = x, sample_.y = y, sample_.secondary_pressed = true;
        frame();
    }
    // The next frame's input as it stands, for a test that makes it some other way (through the
    // platform's input adapter, say); frame() then plays it.
    eng::InputSample& next_sample() { return sample_; }
    void key(eng::KeyCode k) {
        sample_.key_pressed[static_cast<int>(k)] = true;
        frame();
    }

    // Leaves the menu for a play room as a player past the tutorial would: r_game, or
    // r_time_game in Time mode. False if the room did not open.
    bool enter_play(bool time_mode = false) {
        run(menu_frames);
        G.TUTORIAL = -1;
        if (time_mode) mode_game_change();
        restart_room();
        const std::string wanted = time_mode ? "r_time_game" : "r_game";
        return run_until([&] { return !room_fading(); }, transition_frames) && room().name() == wanted;
    }

    // Opens a lesson's room (0 to 3) as the book button and the lessons before it lead there,
    // for a first-time player. False if the room did not open.
    bool enter_lesson(int lesson) {
        run(menu_frames);
        G.TUTORIAL = 1;
        room_trans(lesson_room(lesson), true);
        return run_until([&] { return !room_fading(); }, transition_frames) &&
               room().name() == lesson_room(lesson);
    }

    // enter_play in Classic, then past the hero's first quiet frames, with no block about but
    // the ones a test places.
    bool enter_empty_play() {
        if (!enter_play() || !run_until([] { return !run_state().hero_settling; }, quiet_frames))
            return false;
        room().destroy_all<o_block_colour>();
        room().destroy_all<o_spike_block>();
        frame();
        return true;
    }

    // Room pixels of a point in the current view, for aiming at things the state shows.
    double view_x(double room_x) { return room_x - room().view.x; }
    double view_y(double room_y) { return room_y - room().view.y; }

    // Leaves the game as quitting does (the room end writes the save).
    void quit() { game_->shutdown(); }

    // Sees each frame's input just before the frame runs, for a test that records it.
    std::function<void(long frame, const eng::InputSample&)> watch_input;
    // Records every frame's input from now on, as the program's --record does.
    void record_input_into(InputRecorder& recorder) {
        watch_input = [&recorder, before = eng::InputSample{}](long frame,
                                                               const eng::InputSample& now) mutable {
            recorder.record(frame, before, now);
            before = now;
            before.next_frame();
        };
    }

    nlohmann::json state() const { return game_->state(); }
    eng::Room& room() { return game_->runtime().room(); }
    eng::Runtime& runtime() { return game_->runtime(); }
    Game& game() { return *game_; }
    const std::filesystem::path& save_dir() const { return dir_; }
    bool ok() const { return game_ != nullptr; }

private:
    static constexpr int menu_frames = 40, transition_frames = 60, quiet_frames = 30;
    std::unique_ptr<Game> game_;
    eng::InputSample sample_;
    std::filesystem::path dir_;
    bool owns_dir_ = false;
};
