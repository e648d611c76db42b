// How long the game takes to start: the program launched headless, from process start until
// its first frame has run every draw pass, and out again.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_Startup(benchmark::State& state) {
    char pattern[] = "/tmp/vorlin-bench-start-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::vector<std::string> args{VORLIN_BENCH_PROGRAM, "--headless", "--frames", "1", "--seed", "1",
                                  "--save-dir",         dir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.SetLabel("one process, one headless frame, its save written on the way out");
}
// The time is the child's: this process only waits.
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
