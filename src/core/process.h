// The handles of the running process: what the game drives but does not own. The boot fills
// them in and clears them when the game goes.
//
//   eng::Room& room = process.rt->room();
//   d.sprite(process.art.s_hero, 0, x, y, ...);
//   ACH_post_rescue(services());
#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>

#include "core/art.h"
#include "core/settings.h"

namespace eng {
class Audio;
class Draw;
class Runtime;
}  // namespace eng
struct Services;
class o_MAIN_CONTROL;

struct Process {
    eng::Runtime* rt = nullptr;
    eng::Audio* audio = nullptr;
    Services* services = nullptr;
    o_MAIN_CONTROL* main = nullptr;  // the main controller, once the start room made it
    Art art;
    std::filesystem::path save_dir;  // where SAV.sav and the services' files live
    eng::Draw* draw = nullptr;       // for measuring text and drawing pictures outside the draw passes
    GameSettings settings;
    bool colour_marks = true;  // the player's choice, kept in a file of its own beside the save
    // The development keys act only when the game was started for development (--dev); a run
    // they acted in is marked and scores nothing (play/control.h).
    bool dev_keys = false;
    bool dev_keys_acted = false;  // in some run of this process
    // The wall clock, which tells the daily shaft's day; --date stops it on a day, and tests
    // move it.
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
};

extern Process process;

inline Services& services() { return *process.services; }
// Today as the daily shaft counts days (YYYYMMDD, UTC).
std::uint32_t today();
