// What one frame costs: the menu room, the shop while its grid is dragged and a Classic room,
// with their draw passes running against the discarding target; one frame drawn by the
// software renderer at 384 x 512; and busy Classic and Time runs set against the bare physics
// step of the same world.
#include <benchmark/benchmark.h>

#include <cmath>

#include "booted.h"
#include "engine/room.h"
#include "play/blocks.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    Booted b;
    for (auto _ : state) b.run(1);
    state.SetLabel(b.contents());
}
BENCHMARK(BM_MenuFrame);

void BM_GameFrame(benchmark::State& state) {
    Booted b;
    b.enter_classic();
    for (auto _ : state) b.run(1);
    state.SetLabel(b.contents());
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
    state.SetLabel(b.contents());
}
BENCHMARK(BM_ShopFrame);

void BM_SoftwareDrawFrame(benchmark::State& state) {
    Booted b;
    b.enter_classic();
    for (auto _ : state) b.run(1, true);
    state.SetLabel(b.contents());
}
BENCHMARK(BM_SoftwareDrawFrame)->Unit(benchmark::kMicrosecond);

// A drifting block may crush the hanging hero sooner or later, and Time mode's life timer runs
// out; the run is then rebuilt off the clock. Undrawn, a frame is what a run with --no-draw
// takes: the update phases alone.
enum class Passes { all, update_only };
void busy_frames(benchmark::State& state, bool time_mode, Passes passes = Passes::all) {
    Booted b;
    b.enter_busy(time_mode);
    if (!b.busy()) state.SkipWithError("the busy run did not come together");
    long rebuilds = 0;
    for (auto _ : state) {
        if (passes == Passes::all)
            b.run(1);
        else
            b.game->step(b.idle);
        if (!b.busy()) {
            state.PauseTiming();
            b.enter_busy(time_mode);
            ++rebuilds;
            state.ResumeTiming();
        }
    }
    state.counters["blocks"] = static_cast<double>(b.room().count<o_par_block>());
    state.counters["rebuilds"] = static_cast<double>(rebuilds);
    state.SetLabel(b.contents());
}

void BM_ClassicFrame(benchmark::State& state) { busy_frames(state, false); }
BENCHMARK(BM_ClassicFrame)->Unit(benchmark::kMicrosecond);

void BM_ClassicStep(benchmark::State& state) { busy_frames(state, false, Passes::update_only); }
BENCHMARK(BM_ClassicStep)->Unit(benchmark::kMicrosecond);

void BM_TimeFrame(benchmark::State& state) { busy_frames(state, true); }
BENCHMARK(BM_TimeFrame)->Unit(benchmark::kMicrosecond);

void BM_BareWorld(benchmark::State& state) {
    Booted b;
    b.enter_busy_classic();
    eng::PhysicsWorld& world = b.room().world();
    for (auto _ : state) world.step();
    state.counters["bodies"] = world.body_count();
    state.SetLabel(std::to_string(world.body_count()) + " bodies, the busy Classic run's world alone");
}
BENCHMARK(BM_BareWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
