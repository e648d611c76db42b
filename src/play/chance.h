// Chances as the rules state them, in per cent.
#pragma once
#include "shell/globals.h"

// True with probability p per cent: a uniform real in [0, 100) is at most p.
inline bool percent_chance(double p) { return G.rt->rng().real(0, 100) <= p; }
