// The game's globals, under the names the rules give them. Everything else is file-local
// or lives in an instance.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/runtime.h"
#include "engine/types.h"
#include "presentation/art.h"
#include "save/save_map.h"
#include "services/services.h"

class o_MAIN_CONTROL;

// A particle system of the room's with the one type and emitter that every burst of it uses.
struct ParticlePreset {
    eng::ParticleSystem& system;
    eng::ParticleType type;
};

// What the game did, kept for the state dump that tests and replays compare.
struct SoundEvent {
    long frame;
    std::string name;
};

struct Globals {
    // The process.
    eng::Runtime* rt = nullptr;
    eng::Audio* audio = nullptr;
    Services* services = nullptr;
    Art art;
    std::filesystem::path save_dir;
    bool is_mobile = false;
    o_MAIN_CONTROL* main = nullptr;
    std::vector<SoundEvent> sound_log;

    // Shell and save.
    std::string GAME_VERSION = "1.0.0";
    SaveMap SAV_MAP;
    int TUTORIAL = 1, SOUND_ON = 1, MUSIC_ON = 1;
    int GEN = 1, DONTPLAY = 0;
    std::map<std::string, double> SOUND_VOLUME_MAP;

    // The run, reset by each room's run controller.
    std::vector<eng::Id> DS_LINE_LIST;  // hooks whose rope records are registered, in order
    std::vector<eng::Colour> HOOK_DONE;
    double SPEED_BLOCK = 1;
    int MB_LEFT = 0;
    double MB_X = 0, MB_Y = 0;
    int PERK_FAST = 0, PERK_EXTRA = 0, PERK_COLOURLESS = 0, PERK_JUMP = 0, PERK_COLOURDANCE = 0;
    double FMENU_X = 192, FMENU_Y = 3000, FMENU_SCALE = 0;
    int colour_numb = 4;
    ParticlePreset* particle_0 = nullptr;
    ParticlePreset* particle_1 = nullptr;
    ParticlePreset* particle_2 = nullptr;
};

extern Globals G;

// Truth as the rules read it: above one half, so -1 is false.
inline bool truth(double v) { return v > 0.5; }
