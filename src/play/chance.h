// Chances as the rules state them, in per cent.
#pragma once
#include "core/globals.h"
#include "core/process.h"

// True with probability p per cent: a uniform real in [0, 100) is at most p.
inline bool percent_chance(double p) { return process.rt->rng().real(0, 100) <= p; }
