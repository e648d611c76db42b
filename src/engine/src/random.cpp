#include "engine/random.h"

namespace eng {

void Random::seed_with(std::uint64_t seed) { engine_.seed(seed); }

double Random::real(double lo, double hi) {
    // Built by hand rather than with std::uniform_real_distribution, whose output is not
    // specified and could differ between standard libraries and break replays.
    const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

int Random::integer(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(engine_() % span);
}

}  // namespace eng
