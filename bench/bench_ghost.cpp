// What racing the ghost of the best run costs a Classic frame: the ghost's own handlers alone
// (recording the hero, following the best path, its drawing against the discarding target),
// to set against BM_ClassicFrame; and what it adds to a frame drawn by the software renderer,
// since on a device its two faint sprites are really drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "booted.h"
#include "play/generator.h"
#include "play/ghost.h"

namespace {

// Longer than any timed loop below, so the ghost is in sight in every frame of it.
constexpr int best_run_frames = 200000;
constexpr int drawn_frames = 3000;

// A Classic run racing a long best run, with nothing about that could end it.
struct Race : Booted {
    o_ghost* ghost = nullptr;

    Race() {
        // The best run circles where the hero hangs, so the ghost is drawn in view.
        const o_hero* hero = room().first<o_hero>();
        GhostPath best{.score = 30, .points = {}};
        for (int f = 0; f < best_run_frames; ++f)
            best.points.push_back({hero->x + 100 * std::sin(f * 0.02), hero->y + 80 * std::cos(f * 0.02)});
        write_ghost(dir / ghost_file_name(GameMode::classic), best);
        enter_classic();
        room().destroy_all<o_GENERATOR>();
        room().destroy_all<o_block_colour>();
        room().destroy_all<o_spike_block>();
        run(1);
        ghost = room().first<o_ghost>();
    }
};

void BM_GhostOwnFrame(benchmark::State& state) {
    Race race;
    if (!race.ghost || !race.ghost->sighting()) state.SkipWithError("the ghost is not in the race");
    eng::Draw& d = race.game->draw();
    for (auto _ : state) {
        race.ghost->on_end_update();
        race.ghost->on_draw(d);
    }
    if (!race.ghost->sighting()) state.SkipWithError("the ghost left the race");
}
BENCHMARK(BM_GhostOwnFrame)->Iterations(best_run_frames - 1000);

// Frames drawn in turn with the ghost shown and hidden, so the load of a shared machine falls
// on both alike; the counters give what showing it adds to a drawn frame.
void BM_DrawnFrameGhostShare(benchmark::State& state) {
    Race race;
    using clock = std::chrono::steady_clock;
    clock::duration shown{}, hidden{};
    bool show = false;
    for (auto _ : state) {
        race.ghost->visible = show = !show;
        const auto start = clock::now();
        race.run(1, true);
        (show ? shown : hidden) += clock::now() - start;
    }
    if (run_controller()->ending != RunEnding::playing || !race.ghost->sighting())
        state.SkipWithError("the race ended");
    const double half = static_cast<double>(state.iterations()) / 2;
    const double with_us = std::chrono::duration<double, std::micro>(shown).count() / half;
    const double without_us = std::chrono::duration<double, std::micro>(hidden).count() / half;
    state.counters["ghost_us"] = with_us - without_us;
    state.counters["ghost_share_%"] = 100 * (with_us - without_us) / without_us;
}
BENCHMARK(BM_DrawnFrameGhostShare)->Iterations(drawn_frames)->Unit(benchmark::kMicrosecond);

}  // namespace
