// The one random source of the game. With a fixed seed every draw, reseeds included, is
// reproducible, which is what makes recorded runs replay exactly.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
    void seed_with(std::uint64_t seed);
    // A fresh unpredictable seed, unless the process was given a fixed one: then the next
    // seed comes from that sequence, so reseeding stays reproducible.
    void randomize();
    void fix_sequence(bool fixed) { fixed_ = fixed; }

    double real(double lo, double hi);  // uniform in [lo, hi)
    int integer(int lo, int hi);        // uniform in [lo, hi], both included
    bool coin() { return integer(0, 1) == 1; }

private:
    std::mt19937_64 engine_;
    bool fixed_ = false;
};

}  // namespace eng
