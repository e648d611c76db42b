// What one frame costs: the menu room and a Classic room with their draw passes running
// against the discarding target, and one frame drawn by the software renderer at 384 x 512.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "shell/game.h"
#include "shell/globals.h"
#include "shell/main_control.h"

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

void BM_SoftwareDrawFrame(benchmark::State& state) {
    Booted b;
    b.enter_classic();
    for (auto _ : state) b.run(1, true);
}
BENCHMARK(BM_SoftwareDrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
