// The game booted headless for a benchmark, with the ways into the rooms and runs the
// benchmarks measure.
#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/globals.h"
#include "core/main_control.h"
#include "engine/room.h"
#include "engine/sdl_calls.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "shell/game.h"

struct Booted {
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    eng::InputSample idle;

    Booted() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        char pattern[] = "/tmp/vorlin-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::string error;
        game = Game::boot({.headless = true, .save_dir = dir, .asset_dir = VORLIN_BENCH_ASSET_DIR, .seed = 1},
                          error);
        if (!game) std::abort();
        run(60);
    }
    ~Booted() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void run(int frames, bool render = false) {
        for (int i = 0; i < frames; ++i) game->tick(idle, render);
    }
    void enter_classic() { enter_play(false); }
    void enter_play(bool time_mode) {
        G.TUTORIAL = -1;
        if (time_mode) mode_game_change();
        restart_room();
        run(40);
    }
    eng::Room& room() { return game->runtime().room(); }

    // A run twelve points up: the hero carried up the shaft while the generator fills every
    // row the camera passes, then hung on four wall ropes.
    void enter_busy_classic() { enter_busy(false); }
    void enter_busy(bool time_mode) {
        enter_play(time_mode);
        hooks_destroy_all(false);
        o_hero* hero = room().first<o_hero>();
        const double top = hero->y - climb_points * 1024;
        for (int f = 0; f < climb_frames; ++f) {
            const double y = hero->y + (top - hero->y) / (climb_frames - f);
            hero->move_to(hero->x, y);
            room().world().set_velocity(hero->body, {0, 0});
            // Carried, not climbing: clear the way rather than be crushed on the way up.
            room().each<o_par_block>([&](o_par_block& block) {
                if (block.overlaps(*hero) && !dynamic_cast<o_block*>(&block)) block.destroy();
            });
            room().each<o_par_collect>([&](o_par_collect& pickup) {
                if (pickup.overlaps(*hero)) pickup.destroy();
            });
            run(1);
        }
        for (double dy : {-60.0, -140.0}) {
            // Start hooks fly straight to the walls; a block in their row would take them.
            room().each<o_block_colour>([&](o_block_colour& block) {
                if (std::abs(block.y - (hero->y + dy)) < hook_row_clearance) block.destroy();
            });
            for (double side : {-40.0, 40.0}) {
                o_hook* hook = room().create<o_hook>(hero->x + side, hero->y + dy);
                hook->START = 1;
            }
        }
        run(settle_frames);
    }
    bool busy() {
        const o_control* control = room().first<o_control>();
        return control && control->ending == RunEnding::playing && lines_number() == busy_ropes;
    }

    // The SDL calls of one drawing of the current frame, in pixels.
    std::vector<eng::SdlCall> record_drawing() {
        std::vector<eng::SdlCall> calls;
        game->draw().record_sdl_calls(&calls);
        game->runtime().draw(game->draw(), true);
        game->draw().record_sdl_calls(nullptr);
        return calls;
    }

    // What a frame holds, for a benchmark's label: bodies and instances, and what drawing it
    // in pixels asks of SDL. Draws the frame once more.
    std::string contents() {
        int pictures = 0, shapes = 0, calls = 0;
        for (const eng::SdlCall& c : record_drawing()) {
            ++calls;
            if (c.kind == eng::SdlCall::Kind::copy || c.kind == eng::SdlCall::Kind::geometry ||
                c.kind == eng::SdlCall::Kind::fill)
                (c.texture ? pictures : shapes) += 1;
        }
        return std::to_string(room().world().body_count()) + " bodies, " +
               std::to_string(room().instances().size()) + " instances, " + std::to_string(pictures) +
               " sprites and texts, " + std::to_string(shapes) + " lines and shapes, " +
               std::to_string(calls) + " SDL calls";
    }

    static constexpr int climb_points = 12, climb_frames = 240, settle_frames = 30, busy_ropes = 4;
    static constexpr double hook_row_clearance = 48;
};
