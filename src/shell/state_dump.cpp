/*
 * Gathers the state of a running game into one JSON object, from the frame and score down to
 * single blocks, hooks and pickups. dump_state reads the runtime's current room together with
 * process-wide state (G, process, run_state, services), so the runtime passed in has to be the one
 * that state belongs to. The helpers before it turn colours, sprites, blocks and the world board
 * into JSON pieces. Values are copied into the result, which therefore stays as it was when the
 * game steps on.
 */
#include "shell/state_dump.h"

#include <map>

#include "core/globals.h"
#include "core/main_control.h"
#include "core/process.h"
#include "core/sound.h"
#include "menus/fast_menu.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/pickups.h"
#include "play/run_state.h"
#include "save/save_map.h"
#include "save/save_store.h"
#include "services/services.h"

namespace {

using nlohmann::json;

json rgb(eng::Colour c) { return json::array({c.r, c.g, c.b}); }

// An index outside the manifest, such as -1 or the sprite count itself, gives an empty name
// instead of reading past the list.
std::string sprite_name(const eng::Runtime& rt, int sprite) {
    if (sprite < 0 || sprite >= static_cast<int>(rt.manifest().sprites.size())) return "";
    return rt.manifest().sprites[sprite].name;
}

// Blocks come out grouped by kind, colour blocks first, then spikes, then temporary ones, not by
// position. Only colour blocks have a clamped state to read; the others report 0 so that entries
// share one shape.
json blocks(eng::Room& room) {
    json out = json::array();
    auto add = [&](const eng::Instance& b, int clamped) {
        out.push_back({{"kind", b.kind_name()},
                       {"x", b.x},
                       {"y", b.y},
                       {"tint", rgb(b.image_blend)},
                       {"clamped", clamped}});
    };
    room.each<o_block_colour>([&](o_block_colour& b) { add(b, b.clamped ? 1 : 0); });
    room.each<o_spike_block>([&](o_spike_block& b) { add(b, 0); });
    room.each<o_temp_block>([&](o_temp_block& b) { add(b, 0); });
    return out;
}

// There is no default case, so a compiler can warn when a WorldPage value is added without a name
// here.
const char* page_name(WorldPage page) {
    switch (page) {
        case WorldPage::shown: return "shown";
        case WorldPage::unreachable: return "unreachable";
        case WorldPage::loading: break;
    }
    return "loading";
}

json world_entry(const WorldEntry& e) { return {{"rank", e.rank}, {"name", e.name}, {"score", e.score}}; }

// The board the World page last asked for and what it shows.
json world_board(const WorldBoard& world) {
    // A fresh json value is null, so starting from an array makes a board without entries dump as
    // [].
    json top = json::array();
    for (const WorldEntry& e : world.standing().top) top.push_back(world_entry(e));
    const auto& you = world.standing().you;
    return {{"board", world.asked().board},
            {"day", world.asked().day},
            {"page", page_name(world.page())},
            {"top", top},
            {"you", you ? world_entry(*you) : json(nullptr)},
            {"of", world.standing().of}};
}

}  // namespace

nlohmann::json dump_state(eng::Runtime& rt) {
    eng::Room& room = rt.room();
    json s;
    s["frame"] = rt.frame();
    s["room"] = room.name();
    // Written as text because many JSON readers hold numbers as doubles, which are exact only up
    // to 2^53.
    s["room_seed"] = std::to_string(room.seed());
    s["GEN"] = run_state().at_menu ? 1 : 0;
    s["TUTORIAL"] = G.TUTORIAL;
    s["SOUND_ON"] = G.SOUND_ON;
    s["MUSIC_ON"] = G.MUSIC_ON;
    s["DONTPLAY"] = run_state().hero_settling ? 1 : 0;
    // A room without a run controller, an overlay or a hero (the start room has none) shows
    // the values they start with, so that every field is always there, always of one type.
    const o_MAIN_CONTROL no_main;
    const o_control no_controller;
    const o_FAST_MENU_CONTROL no_overlay;
    o_hero no_hero;
    no_hero.visible = false;
    const o_MAIN_CONTROL& m = process.main ? *process.main : no_main;
    const o_control* const controller = room.first<o_control>();
    const o_control& c = controller ? *controller : no_controller;
    const o_FAST_MENU_CONTROL* const overlay = room.first<o_FAST_MENU_CONTROL>();
    const o_FAST_MENU_CONTROL& f = overlay ? *overlay : no_overlay;
    const o_hero* const hero = room.first<o_hero>();
    const o_hero& h = hero ? *hero : no_hero;

    s["GAME_MODE"] = mode_value(m.GAME_MODE);
    // Darkening and clearing both read as 1; the direction of the fade is not kept.
    s["TRAN"] = m.fade == Fade::none ? 0 : 1;
    s["black_alpha_transition"] = m.black_alpha;
    s["FIRST_TIME_ALPHA"] = m.FIRST_TIME_ALPHA;
    s["ROOM_PREV"] = m.ROOM_PREV;
    s["MODE_TYPE"] = mode_value(c.MODE_TYPE);
    s["SCORE"] = c.SCORE;
    s["SCORE_PLACE"] = c.SCORE_PLACE;
    s["SCORE_TOP"] = c.SCORE_TOP;
    s["END"] = static_cast<int>(c.ending);
    s["REASON"] = c.REASON;
    s["dev_run"] = c.DEV_RUN;
    s["COINS"] = c.COINS;
    s["LIMIT"] = c.LIMIT;
    s["YY_GAP"] = static_cast<int>(c.camera_stage);
    // The name of the perk's icon while a perk is set, the number -1 otherwise.
    s["PERK_SPRITE"] = c.PERK_SPRITE ? json(sprite_name(rt, perk_icon(*c.PERK_SPRITE))) : json(-1);
    s["PERK_TIMER"] = c.PERK_TIMER;
    // Written as the enumerator's number, so reordering Screen changes what existing dumps and
    // tests mean.
    s["MENU"] = static_cast<int>(f.MENU);
    s["button_toggle"] = static_cast<int>(f.button_toggle);
    s["black_toggle"] = f.black_toggle ? 1 : 0;
    s["black_alpha"] = f.black_alpha;
    // Read from run_state rather than the overlay, so a room without an overlay still shows the
    // current values here.
    s["FMENU_Y"] = run_state().menu.y;
    s["FMENU_SCALE"] = run_state().menu.scale;
    const Perks& perks = run_state().perks;
    s["perks"] = {{"PERK_FAST", perks.fast ? 1 : 0},
                  {"PERK_EXTRA", perks.extra_ropes},
                  {"PERK_COLOURLESS", perks.colourless ? 1 : 0},
                  {"PERK_JUMP", perks.jump ? 1 : 0},
                  {"PERK_COLOURDANCE", perks.colour_dance ? 1 : 0}};
    s["lines_number"] = lines_number();
    // Made an array before the loop so that no colours gives [] and not a missing field; hooks,
    // pickups and sounds below do the same.
    s["HOOK_DONE"] = json::array();
    for (eng::Colour c : run_state().rope_colours) s["HOOK_DONE"].push_back(rgb(c));
    s["request_colour"] = rgb(requested_colour());
    // DEBUG_MOD is -1 when off, unlike the 0 of the flags beside it.
    s["hero"] = {{"x", h.x},
                 {"y", h.y},
                 {"visible", h.visible},
                 {"PULL", h.PULL ? 1 : 0},
                 {"CUT", h.CUT ? 1 : 0},
                 {"DEAD", h.DEAD ? 1 : 0},
                 {"LIFE_TIMER", h.LIFE_TIMER},
                 {"SKIN_image", h.SKIN_image},
                 {"DEBUG_MOD", h.debug_mode ? 1 : -1},
                 {"COIN_ACH", h.COIN_ACH},
                 {"WHY_ACH", h.WHY_ACH},
                 {"CLOSE_ACH", h.CLOSE_ACH}};
    s["view_top"] = room.view.y;
    s["view_height"] = room.view.h;
    s["clear_colour"] = rgb(room.clear_colour);
    s["blocks"] = blocks(room);
    s["hooks"] = json::array();
    // Inside this lambda h is the hook and hides the hero of the same name.
    room.each<o_hook>([&](o_hook& h) {
        s["hooks"].push_back(
            {{"x", h.x}, {"y", h.y}, {"FIXED", static_cast<int>(h.FIXED)}, {"tint", rgb(h.image_blend)}});
    });
    s["pickups"] = json::array();
    room.each<o_par_collect>([&](o_par_collect& p) {
        s["pickups"].push_back({{"kind", p.kind_name()}, {"x", p.x}, {"y", p.y}});
    });
    // Counts live instances by kind, globals and the room's own together. Destroyed ones can still
    // be in the lists and are skipped, so three hooks with one destroyed count as 2. A kind with
    // none left is absent, not 0.
    std::map<std::string, int> counts;
    for (const auto& g : rt.globals())
        if (!g->destroyed()) ++counts[g->kind_name()];
    for (const auto& i : room.instances())
        if (!i->destroyed()) ++counts[i->kind_name()];
    s["instances"] = counts;
    int particles = 0;
    for (const auto& p : room.particle_systems()) particles += p->count();
    s["particles"] = particles;
    s["sounds"] = json::array();
    for (const SoundEvent& e : sound_log()) s["sounds"].push_back({{"frame", e.frame}, {"name", e.name}});
    // These logs are copied, not taken, so dumping leaves them in place for the next dump.
    s["analytics"] = services().analytics_events;
    s["game_services"] = services().game_service_calls;
    s["sharing"] = services().sharing_requests;
    s["adverts"] = services().advert_calls;
    s["debug"] = services().debug_lines;
    s["save"] = SAV_MAP();
    // Only where a board is set: a game without one dumps as it always has.
    if (const WorldBoard* world = services().world.get()) s["world_board"] = world_board(*world);
    return s;
}
