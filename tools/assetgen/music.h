// The menu and play tune as samples, one whole loop.
#pragma once
#include "synth.h"

namespace ag {

Samples music_loop();

}  // namespace ag
