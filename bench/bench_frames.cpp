// What one frame costs: the menu room, the shop while its grid is dragged and a Classic room,
// with their draw passes running against the discarding target; one frame drawn by the
// software renderer at 384 x 512; and a busy Classic run set against the bare physics step of
// the same world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/globals.h"
#include "core/main_control.h"
#include "engine/room.h"
#include "play/blocks.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "shell/game.h"

namespace {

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
    void enter_classic() {
        G.TUTORIAL = -1;
        restart_room();
        run(40);
    }
    eng::Room& room() { return game->runtime().room(); }

    // A Classic run twelve points up: the hero carried up the shaft while the generator fills
    // every row the camera passes, then hung on four wall ropes.
    void enter_busy_classic() {
        enter_classic();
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
        return control && control->END == 0 && lines_number() == busy_ropes;
    }

    static constexpr int climb_points = 12, climb_frames = 240, settle_frames = 30, busy_ropes = 4;
    static constexpr double hook_row_clearance = 48;
};

void BM_MenuFrame(benchmark::State& state) {
    Booted b;
    for (auto _ : state) b.run(1);
}
BENCHMARK(BM_MenuFrame);

void BM_GameFrame(benchmark::State& state) {
    Booted b;
    b.enter_classic();
    for (auto _ : state) b.run(1);
}
BENCHMARK(BM_GameFrame);

// The shop with the pointer held on its grid and swept from side to side, so the drag, its
// edge columns and the page indicator run every frame.
void BM_ShopFrame(benchmark::State& state) {
    Booted b;
    room_trans("r_shop_skin", false);
    b.run(40);
    if (b.room().name() != "r_shop_skin") state.SkipWithError("the shop did not open");
    constexpr double grid_y = 260, sweep_x = 192, sweep_half_width = 140, sweep_step = 0.05;
    eng::InputSample drag;
    drag.x = sweep_x;
    drag.y = grid_y;
    drag.held = drag.pressed = true;
    b.game->tick(drag, false);
    drag.pressed = false;
    long frame = 0;
    for (auto _ : state) {
        drag.x = sweep_x + sweep_half_width * std::sin(sweep_step * static_cast<double>(frame++));
        b.game->tick(drag, false);
    }
}
BENCHMARK(BM_ShopFrame);

void BM_SoftwareDrawFrame(benchmark::State& state) {
    Booted b;
    b.enter_classic();
    for (auto _ : state) b.run(1, true);
}
BENCHMARK(BM_SoftwareDrawFrame)->Unit(benchmark::kMicrosecond);

// A drifting block may crush the hanging hero sooner or later; the run is rebuilt off the clock.
void BM_ClassicFrame(benchmark::State& state) {
    Booted b;
    b.enter_busy_classic();
    if (!b.busy()) state.SkipWithError("the busy run did not come together");
    for (auto _ : state) {
        b.run(1);
        if (!b.busy()) {
            state.PauseTiming();
            b.enter_busy_classic();
            state.ResumeTiming();
        }
    }
    state.counters["blocks"] = static_cast<double>(b.room().count<o_par_block>());
}
BENCHMARK(BM_ClassicFrame)->Unit(benchmark::kMicrosecond);

void BM_BareWorld(benchmark::State& state) {
    Booted b;
    b.enter_busy_classic();
    eng::PhysicsWorld& world = b.room().world();
    for (auto _ : state) world.step();
    state.counters["bodies"] = world.body_count();
}
BENCHMARK(BM_BareWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
