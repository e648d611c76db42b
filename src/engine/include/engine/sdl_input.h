// Turns SDL events into the frame's input sample. A press and a release that arrive within
// one frame both count, so the quickest tap is never lost. On a touch screen the first finger
// down is the pointer until it lifts; the mouse events SDL makes up from touches are ignored.
// The right button is the secondary press; a double tap, of a finger or of the left button,
// is told by the runtime from the samples (engine/double_tap.h).
//
//   eng::SdlInput sdl({{SDLK_SPACE, Key::JUMP}, {SDLK_AC_BACK, Key::BACK}});  // the game's keys
//   sdl.poll(sample, draw.screen_map());                                     // once a frame
//   if (sdl.take_full_screen_toggle()) draw.toggle_full_screen();
//   sdl.answer_background_at_once([&] { game.interrupt(); });                // phones
//
// A lost focus and a move to the background both mark the sample as interrupted. F11 and
// Alt+Enter ask for full screen to be toggled and never reach the game.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/screen_map.h"

union SDL_Event;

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
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    // Reads every pending event. The pointer's window points become view units through map.
    void poll(InputSample& sample, const ScreenMap& map);
    // One event, as poll reads it; tests hand events over here to keep their own timestamps,
    // which SDL's queue would overwrite.
    void take(const SDL_Event& e, InputSample& sample, const ScreenMap& map);
    // Whether full screen was asked for since the last call.
    bool take_full_screen_toggle();
    // The window was closed, or the system is ending the app.
    bool quit_requested() const { return quit_; }
    // A phone may stop or end an app that goes to the background before the next poll, so
    // answer runs from SDL's event filter the moment the system announces it. Only on the
    // thread that asked: where the system announces it from another thread (Android), the
    // event waits in the queue, which SDL empties before it lets the app sleep.
    void answer_background_at_once(std::function<void()> answer);

private:
    static int watch(void* self, SDL_Event* e);
    const KeyBinding* binding(std::int32_t sdl_key) const;
    std::vector<KeyBinding> keys_;
    bool quit_ = false;
    bool full_screen_toggle_ = false;
    std::function<void()> answer_background_;
    unsigned long answering_thread_ = 0;
    // The finger that is the pointer.
    std::optional<std::int64_t> finger_;
};

}  // namespace eng
