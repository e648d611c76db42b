// Turns SDL events into the frame's input sample. A press and a release that arrive within
// one frame both count, so the quickest tap is never lost. On a touch screen the first finger
// down is the pointer until it lifts; the mouse events SDL makes up from touches are ignored.
// The right button is the secondary press; a double tap, of a finger or of the left button,
// is told by the runtime from the samples (engine/double_tap.h).
//
//   eng::SdlInput sdl({{SDLK_SPACE, Key::JUMP}, {SDLK_AC_BACK, Key::BACK}});  // the game's keys
//   sdl.poll(sample, window_w, window_h, view_w, view_h);                    // once a frame
//   sdl.answer_background_at_once([&] { game.interrupt(); });                // phones
//
// A lost focus and a move to the background both mark the sample as interrupted.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input.h"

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
    // Reads every pending event. Window pixels are mapped to view pixels by the ratio of
    // the two sizes.
    void poll(InputSample& sample, double window_w, double window_h, double view_w, double view_h);
    // One event, as poll reads it; tests hand events over here to keep their own timestamps,
    // which SDL's queue would overwrite.
    void take(const SDL_Event& e, InputSample& sample, double window_w, double window_h, double view_w,
              double view_h);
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
    std::function<void()> answer_background_;
    unsigned long answering_thread_ = 0;
    // The finger that is the pointer.
    std::optional<std::int64_t> finger_;
};

}  // namespace eng
