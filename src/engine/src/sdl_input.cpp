#include "engine/sdl_input.h"

#include <SDL.h>

namespace eng {

const KeyBinding* SdlInput::binding(std::int32_t sdl_key) const {
    for (const KeyBinding& b : keys_)
        if (b.sdl_key == sdl_key) return &b;
    return nullptr;
}

void SdlInput::poll(InputSample& s, double window_w, double window_h, double view_w, double view_h) {
    const double sx = view_w / window_w, sy = view_h / window_h;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // A phone may end the app with no quit event after this one; the window's close
            // button quits even where SDL is told not to quit on the last window.
            case SDL_QUIT:
            case SDL_APP_TERMINATING: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                break;
            case SDL_MOUSEMOTION:
                s.x = e.motion.x * sx;
                s.y = e.motion.y * sy;
                break;
            case SDL_MOUSEBUTTONDOWN:
                s.x = e.button.x * sx;
                s.y = e.button.y * sy;
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    s.secondary_pressed = true;
                } else if (e.button.button == SDL_BUTTON_LEFT) {
                    // On a phone SDL reports touches as the left button; a double tap is the
                    // secondary gesture there.
                    if (e.button.which == SDL_TOUCH_MOUSEID && e.button.clicks == 2)
                        s.secondary_pressed = true;
                    s.pressed = true;
                    s.held = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    s.x = e.button.x * sx;
                    s.y = e.button.y * sy;
                    s.released = true;
                    s.held = false;
                }
                break;
            case SDL_KEYDOWN:
                if (const KeyBinding* b = binding(e.key.keysym.sym)) {
                    const int k = static_cast<int>(b->key);
                    if (!e.key.repeat) s.key_pressed[k] = true;
                    s.key_held[k] = true;
                }
                break;
            case SDL_KEYUP:
                if (const KeyBinding* b = binding(e.key.keysym.sym))
                    s.key_held[static_cast<int>(b->key)] = false;
                break;
            default: break;
        }
    }
}

}  // namespace eng
