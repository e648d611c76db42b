// The browser's entry point. The page (web/pre.js) brings the save folder back from the
// browser's lasting store before this runs; then the browser calls one tick a display frame
// and the game steps 60 times a second, whatever the display's rate, through the same tick as
// the desktop window.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "common/progress_problems.h"
#include "core/keys.h"
#include "core/layout.h"
#include "engine/sdl_input.h"
#include "shell/game.h"

namespace {

constexpr double frame_ms = 1000.0 / 60.0;
constexpr double stall_ms = 250;           // after a longer pause (a hidden tab) the game does not race
constexpr const char* save_dir = "/save";  // where the page mounts the browser's lasting store

struct WebGame {
    std::unique_ptr<Game> game;
    eng::SdlInput input{desktop_keys()};
    eng::InputSample sample;
    double next_tick_ms = 0;
    int page_w = 0, page_h = 0;
    bool first_frame_shown = false;
    bool storage_refusal_told = false;
    std::string state;  // the last state handed to the page
};
WebGame* web = nullptr;

// The largest window of the view's shape that fits the page, in CSS pixels; SDL gives the
// canvas the screen's own pixel density behind it.
void fit_to_page() {
    const int page_w = EM_ASM_INT(return window.innerWidth;);
    const int page_h = EM_ASM_INT(return window.innerHeight;);
    if (page_w == web->page_w && page_h == web->page_h) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();  // the one window the renderer draws into
    if (!window) return;
    web->page_w = page_w;
    web->page_h = page_h;
    const double scale = std::max(0.1, std::min(page_w / view_w, page_h / view_h));
    const int w = static_cast<int>(std::floor(view_w * scale)),
              h = static_cast<int>(std::floor(view_h * scale));
    SDL_SetWindowSize(window, w, h);
    // SDL sizes the canvas's pixels, but leaves its size on the page alone once anything
    // styled it: the page shows it at the window's size, whatever the density.
    emscripten_set_element_css_size("#canvas", w, h);
}

// The page (web/pre.js) notes the first time the browser's storage fails, before or during
// the game; the menu then tells the player once.
void note_storage_refusal() {
    if (web->storage_refusal_told || !EM_ASM_INT(return Module.storageFailure ? 1 : 0;)) return;
    web->storage_refusal_told = true;
    progress_problems().raise(ProgressProblem::browser_refuses);
}

void tick() {
    fit_to_page();
    note_storage_refusal();
    const double now = emscripten_get_now();
    if (now - web->next_tick_ms > stall_ms) web->next_tick_ms = now;
    while (web->next_tick_ms <= now) {
        web->input.poll(web->sample, web->game->draw().screen_map());
        web->next_tick_ms += frame_ms;
        // Catching up after a slow display frame, only the last step's pixels are shown.
        web->game->tick(web->sample, web->next_tick_ms > now);
        web->sample.next_frame();
    }
    if (!web->first_frame_shown) {
        web->first_frame_shown = true;
        EM_ASM(Module.firstFrameShown(););
    }
}

}  // namespace

// The game's state as the desktop's --dump-state writes it, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlin_state() {
    web->state = web->game->state_text(-1);
    return web->state.c_str();
}

// The page is hidden or going away: the same answer as to a lost focus on a desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void vorlin_interrupt() {
    if (web && web->game) web->game->interrupt();
}

int main() {
    std::string error;
    web = new WebGame();
    web->game = Game::boot({.headless = false, .save_dir = save_dir}, error);
    if (!web->game) {
        std::cerr << "vorlin: " << error << "\n";
        EM_ASM({ Module.failed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    web->next_tick_ms = emscripten_get_now();
    // The browser owns the loop: one call a display frame, never a blocking wait.
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
