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
#include <optional>
#include <string>

#include "common/progress_problems.h"
#include "core/keys.h"
#include "core/layout.h"
#include "core/room_table.h"
#include "engine/frame_rate.h"
#include "engine/sdl_input.h"
#include "shell/game.h"
#include "shell/replay_link.h"
#include "shell/start_settings.h"

namespace {

constexpr double frame_ms = 1000.0 / eng::frames_per_second;
constexpr double stall_ms = 250;           // after a longer pause (a hidden tab) the game does not race
constexpr const char* save_dir = "/save";  // where the page mounts the browser's lasting store

struct WebGame {
    std::unique_ptr<Game> game;
    eng::SdlInput input{desktop_keys()};
    eng::InputSample sample;
    double next_tick_ms = 0;
    int page_w = 0, page_h = 0;
    double fitted_view_h = 0;  // the view height the canvas was last shaped for
    bool notice_shown = false;
    bool first_frame_shown = false;
    bool storage_refusal_told = false;
    std::string state;  // the last state handed to the page
    // A replay shared in the page's address, watched once the menu has opened.
    std::optional<Replay> shared;
};
WebGame* web = nullptr;

// How the page is held. A touch-first page taller than wide is a phone or tablet upright: the
// view then fills the whole page. Turned on its side, the game (a portrait game) waits behind
// a notice. Anywhere else the view keeps the desktop window's shape, with bands around it.
enum class PageShape { window, upright, sideways };

PageShape page_shape(int page_w, int page_h) {
    if (!EM_ASM_INT(return matchMedia('(pointer: coarse)').matches ? 1 : 0;)) return PageShape::window;
    return page_h > page_w ? PageShape::upright : PageShape::sideways;
}

// The view height for the page. A phone's view is 384 wide and as high as the screen's
// proportions say, taken upright even while it is held sideways, as the player is asked to
// turn it back; within what the rooms are built for, the rest being bands.
double view_h_for(PageShape shape, int page_w, int page_h) {
    if (shape == PageShape::window) return desktop_view_h;
    const double upright = view_for_display(std::min(page_w, page_h), std::max(page_w, page_h)).h;
    return std::clamp(upright, desktop_view_h, tallest_view_h);
}

// The largest window of the current room's view shape that fits the page, in CSS pixels,
// centred by the page; SDL gives the canvas the screen's own pixel density behind it. Each
// room keeps the view it was built with, since its camera's limits depend on the view's height:
// a page whose view height changed shows the room with bands until the next room is built.
void fit_to_page(int page_w, int page_h) {
    const eng::ViewRect& view = web->game->runtime().room().view;
    if (page_w == web->page_w && page_h == web->page_h && view.h == web->fitted_view_h) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();  // the one window the renderer draws into
    if (!window) return;
    web->page_w = page_w;
    web->page_h = page_h;
    web->fitted_view_h = view.h;
    const double scale = std::max(0.1, std::min(page_w / view.w, page_h / view.h));
    // Rounded, not cut: a view made for this page fills it to the last pixel.
    const int w = std::min(page_w, static_cast<int>(std::lround(view.w * scale))),
              h = std::min(page_h, static_cast<int>(std::lround(view.h * scale)));
    SDL_SetWindowSize(window, w, h);
    // SDL sizes the canvas's pixels, but leaves its size on the page alone once anything
    // styled it: the page shows it at the window's size, whatever the density.
    emscripten_set_element_css_size("#canvas", w, h);
}

// Over the whole page while a phone is held sideways. A touch on it reaches nothing else.
void make_upright_notice() {
    EM_ASM({
        var notice = document.createElement('div');
        notice.id = 'upright-notice';
        notice.hidden = true;
        notice.textContent = 'Turn your phone upright to play';
        notice.style.cssText =
            'position: fixed; inset: 0; z-index: 10; display: flex; align-items: center;' +
            'justify-content: center; padding: 24px; text-align: center; background: #301030;' +
            'touch-action: none;';
        document.body.appendChild(notice);
    });
}

void show_upright_notice(bool shown) {
    if (shown == web->notice_shown) return;
    web->notice_shown = shown;
    EM_ASM({ document.getElementById('upright-notice').hidden = !$0; }, shown);
    // The run pauses and the save is written, as when the page is hidden; upright again, it
    // stays paused until the player resumes it.
    if (shown) web->game->interrupt();
}

// The page (web/pre.js) notes the first time the browser's storage fails, before or during
// the game; the menu then tells the player once.
void note_storage_refusal() {
    if (web->storage_refusal_told || !EM_ASM_INT(return Module.storageFailure ? 1 : 0;)) return;
    web->storage_refusal_told = true;
    progress_problems().raise(ProgressProblem::browser_refuses);
}

// The pointer in view pixels, through the map the drawing uses.
void poll_input() { web->input.poll(web->sample, web->game->draw().screen_map()); }

// The page's address after its "#", as the page was opened.
std::string address_fragment() {
    const int size = EM_ASM_INT(return lengthBytesUTF8(location.hash) + 1;);
    std::string fragment(static_cast<std::size_t>(size), '\0');
    EM_ASM({ stringToUTF8(location.hash, $0, $1); }, fragment.data(), size);
    fragment.resize(static_cast<std::size_t>(size - 1));
    return fragment;
}

// A replay shared in the address is taken once: the address is put back without it, so that a
// reload plays on rather than watching again. One that cannot be watched is said over the
// game, which plays on.
void take_shared_replay() {
    std::string error;
    web->shared = replay_from_link(address_fragment(), error);
    if (web->shared || !error.empty())
        EM_ASM(history.replaceState(null, "", location.pathname + location.search););
    if (error.empty()) return;
    std::cerr << "vorlin: shared replay: " << error << "\n";
    EM_ASM(
        {
            var notice = document.createElement('div');
            notice.id = 'replay-notice';
            notice.textContent = 'This shared replay cannot be played: ' + UTF8ToString($0) + '.';
            notice.style.cssText =
                'position: fixed; left: 12px; right: 12px; top: 12px; z-index: 5; padding: 12px;' +
                'border-radius: 12px; text-align: center; background: #4a2852; pointer-events: none;';
            document.body.appendChild(notice);
            setTimeout(
                function() { notice.remove(); }, 6000);
        },
        error.c_str());
}

// As the desktop's --replay, the watch begins once the game has opened its menu.
void watch_shared_replay() {
    if (!web->shared || room_traits(web->game->runtime().room()).role != RoomRole::menu) return;
    web->game->watch(*web->shared);
    web->shared.reset();
}

// Saves a kept file as the browser's download, by the page (web/pre.js).
void download(const std::string& name, const std::string& bytes) {
    EM_ASM({ Module.download(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, name.c_str(), bytes.data(),
           bytes.size());
}

void tick() {
    const int page_w = EM_ASM_INT(return window.innerWidth;);
    const int page_h = EM_ASM_INT(return window.innerHeight;);
    const PageShape shape = page_shape(page_w, page_h);
    // Only rooms built from now on take it: see fit_to_page.
    web->game->runtime().set_view_size(view_w, view_h_for(shape, page_w, page_h));
    fit_to_page(page_w, page_h);
    show_upright_notice(shape == PageShape::sideways);
    note_storage_refusal();
    const double now = emscripten_get_now();
    if (shape == PageShape::sideways) {
        // The game stands still behind the notice. Its input is still read, so that a finger
        // lifted meanwhile is not held on the return; what it pressed is forgotten.
        poll_input();
        web->sample.next_frame();
        web->next_tick_ms = now;
        return;
    }
    if (now - web->next_tick_ms > stall_ms) web->next_tick_ms = now;
    while (web->next_tick_ms <= now) {
        watch_shared_replay();
        poll_input();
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
    const int page_w = EM_ASM_INT(return window.innerWidth;);
    const int page_h = EM_ASM_INT(return window.innerHeight;);
    web->game = Game::boot({.headless = false,
                            .save_dir = save_dir,
                            .view_h = view_h_for(page_shape(page_w, page_h), page_w, page_h),
                            .hand_over_file = download},
                           error);
    if (!web->game) {
        std::cerr << "vorlin: " << error << "\n";
        EM_ASM({ Module.failed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    make_upright_notice();
    take_shared_replay();
    web->next_tick_ms = emscripten_get_now();
    // The browser owns the loop: one call a display frame, never a blocking wait.
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
