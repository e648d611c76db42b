#include "engine/sdl_input.h"

#include <SDL.h>

#include <utility>

namespace eng {

SdlInput::~SdlInput() {
    if (answer_background_) SDL_DelEventWatch(watch, this);
}

void SdlInput::answer_background_at_once(std::function<void()> answer) {
    if (answer_background_) SDL_DelEventWatch(watch, this);
    answer_background_ = std::move(answer);
    answering_thread_ = SDL_ThreadID();
    SDL_AddEventWatch(watch, this);
}

// A watch, SDL's event filter that leaves the event in the queue, so other layers may add theirs.
int SdlInput::watch(void* self, SDL_Event* e) {
    auto& input = *static_cast<SdlInput*>(self);
    if (e->type == SDL_APP_WILLENTERBACKGROUND && SDL_ThreadID() == input.answering_thread_)
        input.answer_background_();
    return 1;
}

const KeyBinding* SdlInput::binding(std::int32_t sdl_key) const {
    for (const KeyBinding& b : keys_)
        if (b.sdl_key == sdl_key) return &b;
    return nullptr;
}

void SdlInput::poll(InputSample& s, const ScreenMap& map) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) take(e, s, map);
}

bool SdlInput::take_full_screen_toggle() { return std::exchange(full_screen_toggle_, false); }

namespace {

// F11, or Enter with Alt: the desktop's own keys for full screen, whatever the game's are.
bool full_screen_key(const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
}

}  // namespace

void SdlInput::take(const SDL_Event& e, InputSample& s, const ScreenMap& map) {
    const auto point = [&](double x, double y) {
        const Vec2 v = map.to_view({x, y});
        s.x = v.x;
        s.y = v.y;
    };
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        const Vec2 v = map.finger_to_view(f.x, f.y);
        s.x = v.x;
        s.y = v.y;
    };
    switch (e.type) {
        // A phone may end the app with no quit event after this one; the window's close
        // button quits even where SDL is told not to quit on the last window.
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: s.interrupted = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.interrupted = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            point(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            point(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_RIGHT) {
                s.secondary_pressed = true;
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                s.pressed = true;
                s.held = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) {
                point(e.button.x, e.button.y);
                s.released = true;
                s.held = false;
            }
            break;
        case SDL_FINGERDOWN: {
            if (finger_) break;  // a second finger while one is down is not the pointer
            finger_ = e.tfinger.fingerId;
            finger(e.tfinger);
            s.pressed = true;
            s.held = true;
            break;
        }
        case SDL_FINGERMOTION:
            if (finger_ != e.tfinger.fingerId) break;
            finger(e.tfinger);
            break;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            finger(e.tfinger);
            s.released = true;
            s.held = false;
            break;
        case SDL_KEYDOWN:
            if (full_screen_key(e.key)) {
                if (!e.key.repeat) full_screen_toggle_ = true;
                break;  // the window's key, not the game's
            }
            if (const KeyBinding* b = binding(e.key.keysym.sym)) {
                const int k = static_cast<int>(b->key);
                if (!e.key.repeat) s.key_pressed[k] = true;
                s.key_held[k] = true;
            }
            break;
        case SDL_KEYUP:
            if (const KeyBinding* b = binding(e.key.keysym.sym)) s.key_held[static_cast<int>(b->key)] = false;
            break;
        default: break;
    }
}

}  // namespace eng
