/*
 * Drains SDL's event queue into the caller's sample, scaling window positions to view units.
 * Events apply in arrival order, so the last position wins. Edge flags are only set here, never
 * cleared: the caller must call next_frame between polls, while held state carries over.
 */
#include "engine/sdl_input.h"

#include <SDL.h>

#include <optional>

namespace eng {

namespace {

std::optional<Key> key_of(SDL_Keycode code) {
    switch (code) {
        case SDLK_r: return Key::R;
        case SDLK_l: return Key::L;
        case SDLK_SPACE: return Key::SPACE;
        case SDLK_LEFT: return Key::LEFT;
        case SDLK_RIGHT: return Key::RIGHT;
        case SDLK_UP: return Key::UP;
        case SDLK_DOWN: return Key::DOWN;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Key::BACK;
        default: return std::nullopt;
    }
}

}  // namespace

void SdlInput::poll(InputSample& s, double window_w, double window_h, double view_w, double view_h) {
    // Both window sizes must be nonzero. A window 768 wide showing a view 384 wide gives sx = 0.5,
    // so a pointer at 700 lands at 350.
    const double sx = view_w / window_w, sy = view_h / window_h;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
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
                    // pressed stays set, so a tap within one poll ends with pressed and released
                    // true and held false.
                    s.released = true;
                    s.held = false;
                }
                break;
            case SDL_KEYDOWN:
                if (auto k = key_of(e.key.keysym.sym)) {
                    // While a key stays down SDL sends further key-down events marked as repeats;
                    // counting those would turn one long press into many.
                    if (!e.key.repeat) s.key_pressed[static_cast<int>(*k)] = true;
                    s.key_held[static_cast<int>(*k)] = true;
                }
                break;
            case SDL_KEYUP:
                if (auto k = key_of(e.key.keysym.sym)) s.key_held[static_cast<int>(*k)] = false;
                break;
            default: break;
        }
    }
}

}  // namespace eng
