// The game's globals, under the names the rules give them. Everything else is file-local
// or lives in an instance; the handles of the running process are in core/process.h.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/palette.h"
#include "engine/types.h"

struct ParticlePreset;  // core/particle_preset.h

struct Globals {
    // Shell and save.
    int TUTORIAL = 1, SOUND_ON = 1, MUSIC_ON = 1;
    std::map<std::string, double> SOUND_VOLUME_MAP;

    // The advertising network's last word on a rewarded video: ready (reward_loaded 1) or not.
    bool reward_loaded = false;

    // The pointer as the run controller samples it at the start of each frame.
    bool MB_LEFT = false;  // MB_LEFT: the pointer is held
    double MB_X = 0, MB_Y = 0;
    int colour_numb = block_colour_count;
    ParticlePreset* particle_0 = nullptr;
    ParticlePreset* particle_1 = nullptr;
    ParticlePreset* particle_2 = nullptr;
};

extern Globals G;

// Truth as the rules read it: above one half, so -1 is false.
inline bool truth(double v) { return v > 0.5; }
