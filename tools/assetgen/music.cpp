#include "makers.h"
#include "synth.h"

namespace ag {

void make_music(Output& out) {
    Samples s = silence(32);
    for (int i = 0; i < 64; ++i)
        add(s, Voice{.freq = note(60 + (i * 5) % 12), .start = i * 0.5, .length = 0.5, .decay = 0.2},
            Tail::wrap);
    normalise(s, -6);
    out.sound("ms_music_0", s);
}

}  // namespace ag
