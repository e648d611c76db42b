/*
 * Keeps the room's palette and requested colour in one holder instance, and repaints walls, blocks
 * and hooks as the colourless state comes and goes. The functions look the holder up in the
 * current room, and the colour getters fall back to white without one. New requests are picked
 * from the tints instances wear, so repainting has to come before picking. A mode change drives
 * both directions: colourless for the time mode, coloured otherwise.
 */
#include "play/colours.h"

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/control.h"
#include "play/generator.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/overlay.h"
#include "play/run_state.h"
#include "presentation/back_set.h"
#include "presentation/particles_ds.h"
#include "save/save_store.h"

namespace {

constexpr int first_request_delay = 2;
constexpr double candidate_window_margin = 64;

eng::Room& room() { return process.rt->room(); }

void set_background_colourless(bool on) {
    if (o_back_set* back = room().first<o_back_set>()) back->colourless = on;
}

void pop_hero() {
    if (o_hero* hero = room().first<o_hero>()) hero->scale_timer = process.rt->rng().real(0.1, 0.2);
}

}  // namespace

void o_colour_request::on_create() {
    // Serves as both the number of block colours to draw from and the index of the wall entry:
    // with four colours, blocks use 0 to 3 and the wall is 4.
    G.colour_numb = block_colour_count;
    colour = {eng::Colour{221, 160, 69}, eng::Colour{149, 212, 77}, eng::Colour{197, 91, 199},
              eng::Colour{89, 171, 201}, eng::c_white};
    request_colour = colour[G.colour_numb];
    // Until this timer fires, the request stays the wall colour set above.
    timer[0] = first_request_delay;
}

void o_colour_request::on_timer(int n) {
    if (n == 0) colour_request_change();
}

o_colour_request* colour_holder() { return room().first<o_colour_request>(); }

eng::Colour requested_colour() {
    const o_colour_request* holder = colour_holder();
    return holder ? holder->request_colour : eng::c_white;
}

eng::Colour wall_colour() {
    const o_colour_request* holder = colour_holder();
    return holder ? holder->colour[G.colour_numb] : eng::c_white;
}

eng::Colour wall_tint() {
    // One segment can speak for all, as the colourless switch and the restore each tint every
    // segment alike.
    const o_block* wall = room().first<o_block>();
    return wall ? wall->image_blend : wall_colour();
}

eng::Colour random_block_colour() {
    const o_colour_request* holder = colour_holder();
    if (!holder) return eng::c_white;
    return holder->colour[shaft_random().integer(0, G.colour_numb - 1)];
}

void colour_request_change() {
    o_colour_request* holder = colour_holder();
    if (!holder) return;
    std::vector<eng::Colour> candidates;
    if (const o_hero* hero = room().first<o_hero>()) {
        // Smaller y is higher up. In a view 800 high the window reaches 800 / 2 - 64 = 336 above
        // the hero, and both ends are exclusive.
        const double top = hero->y - (room().view.h / 2 - candidate_window_margin);
        room().each<o_block_colour>([&](o_block_colour& b) {
            // Repeated colours are kept, so they weigh the draw: three blocks of one colour plus
            // the walls make that colour three chances in four.
            if (!b.clamped && b.y > top && b.y < hero->y) candidates.push_back(b.image_blend);
        });
    }
    // The walls are always a choice, so the list is never empty. Their tint as it stands, not
    // the palette's: in the colourless state a white request would match nothing.
    candidates.push_back(wall_tint());
    holder->request_colour =
        candidates[process.rt->rng().integer(0, static_cast<int>(candidates.size()) - 1)];
    // Overrides the draw just made; with no colour block in the room, the drawn colour stands.
    if (const o_control* control = run_controller(); control && control->run().asks_first_block)
        if (const o_block_colour* first = room().first<o_block_colour>())
            holder->request_colour = first->image_blend;
    if (G.particle_0) G.particle_0->type.colour = holder->request_colour;
}

void colourless_set() {
    run_state().perks.colourless = true;
    for (eng::Colour& c : run_state().rope_colours) c = colour_n;
    set_background_colourless(true);
    if (o_colour_request* holder = colour_holder()) holder->request_colour = colour_n;
    room().each<o_par_block>([](o_par_block& b) { b.image_blend = colour_n; });
    room().each<o_hook>([](o_hook& h) { h.image_blend = colour_n; });
}

// Blocks get new random colours, not the ones they wore before. Blocks and walls are painted
// before the hooks, which copy from them, and the request is picked last, from the tints now worn.
void colours_restore() {
    run_state().perks.colourless = false;
    set_background_colourless(false);
    room().each<o_block_colour>([](o_block_colour& b) { b.image_blend = random_block_colour(); });
    room().each<o_block>([](o_block& b) { b.image_blend = wall_colour(); });
    hooks_retint();
    colour_request_change();
}

// A hook takes its block's tint, or the wall colour when its clamped_obj is no colour block.
// Welded hooks fill rope_colours in the room's order; those past its end are still tinted but not
// stored.
void hooks_retint() {
    size_t k = 0;
    room().each<o_hook>([&](o_hook& h) {
        h.image_blend = wall_colour();
        if (const auto* block = room().find<o_block_colour>(h.clamped_obj))
            h.image_blend = block->image_blend;
        if (h.welded()) {
            if (k < run_state().rope_colours.size()) run_state().rope_colours[k] = h.image_blend;
            ++k;
        }
    });
}

void mode_game_change() {
    pop_hero();
    o_control* control = run_controller();
    if (!control) return;
    control->MODE_TYPE = other_mode(control->MODE_TYPE);
    process.main->GAME_MODE = control->MODE_TYPE;
    control->SCORE_TOP = sv_topscore_get(control->MODE_TYPE);
    if (o_par_title* title = room().first<o_par_title>()) title->my_score = control->SCORE_TOP;
    if (control->MODE_TYPE == GameMode::time)
        colourless_set();
    else
        colours_restore();
}
