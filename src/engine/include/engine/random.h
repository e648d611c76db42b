// A random stream. The process has one, which gives each room the seed of a stream of its own,
// so what a room does by chance depends on its seed alone, which is what makes runs replay.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
    void seed_with(std::uint64_t seed);
    // A seed for another stream, drawn from this one.
    std::uint64_t seed_draw() { return engine_(); }

    double real(double lo, double hi);  // uniform in [lo, hi)
    int integer(int lo, int hi);        // uniform in [lo, hi], both included
    bool coin() { return integer(0, 1) == 1; }

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
