// Chances as the rules state them, in per cent.
#pragma once
#include "core/globals.h"
#include "core/process.h"
#include "engine/random.h"
#include "engine/runtime.h"

// True with probability p per cent: a uniform real in [0, 100) is at most p.
inline bool percent_chance(eng::Random& rng, double p) { return rng.real(0, 100) <= p; }
inline bool percent_chance(double p) { return percent_chance(process.rt->rng(), p); }
