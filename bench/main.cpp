// The benchmarks of every file in bench/ run from this one program, vorlin-bench.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
