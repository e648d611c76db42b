// Turns SDL events into the frame's input sample. A press and a release that arrive within
// one frame both count, so the quickest tap is never lost.
//
//   eng::SdlInput sdl({{SDLK_SPACE, Key::JUMP}, {SDLK_AC_BACK, Key::BACK}});  // the game's keys
//   sdl.poll(sample, window_w, window_h, view_w, view_h);                    // once a frame
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input.h"

namespace eng {

// One physical key of the platform and the game's key it stands for; several physical keys
// may stand for one.
struct KeyBinding {
    std::int32_t sdl_key;  // an SDL_Keycode
    KeyCode key;
};

class SdlInput {
public:
    explicit SdlInput(std::vector<KeyBinding> keys) : keys_(std::move(keys)) {}
    // Reads every pending event. Window pixels are mapped to view pixels by the ratio of
    // the two sizes.
    void poll(InputSample& sample, double window_w, double window_h, double view_w, double view_h);
    // The window was closed, or the system is ending the app.
    bool quit_requested() const { return quit_; }

private:
    const KeyBinding* binding(std::int32_t sdl_key) const;
    std::vector<KeyBinding> keys_;
    bool quit_ = false;
};

}  // namespace eng
