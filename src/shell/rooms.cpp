#include "shell/rooms.h"

#include <string>

#include "core/globals.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/room_table.h"
#include "engine/runtime.h"
#include "menus/advert_control.h"
#include "menus/buttons_board.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "menus/fast_menu.h"
#include "menus/progress_notice.h"
#include "menus/quit_prompt.h"
#include "menus/shop.h"
#include "menus/switches.h"
#include "menus/title.h"
#include "play/blocks.h"
#include "play/colours.h"
#include "play/control.h"
#include "play/generator.h"
#include "play/ghost.h"
#include "play/hero.h"
#include "play/hook.h"
#include "presentation/back_set.h"
#include "presentation/paint.h"
#include "presentation/particles_ds.h"
#include "shell/service_answers.h"
#include "shell/start_settings.h"
#include "tutorial/lesson_rooms.h"

namespace {

constexpr double start_hook_offset = 40;
// The shop and settings screens park the camera by their own rules (control.h), so those rooms
// are taller. The shop's paint sheet is as large as the room, so its bottom lies below the
// tallest parked view.
constexpr int settings_room_height = 2560;
constexpr int shop_room_height = static_cast<int>(hero_start_y + shop_view_offset + tallest_view_h / 2);
constexpr double shop_hero_rise = shop_room_height - hero_start_y;
// In menu mode the hero is a play button, and none belongs on the settings screen: there it
// hangs above the parked view, where it is neither seen nor taken for fallen.
constexpr double settings_hero_rise = 960;
constexpr int room_width = static_cast<int>(wall_right_x - wall_left_x);
constexpr int start_room_height = 512;  // one screen: nothing happens there

enum class Menu { none, title };
enum class StartHooks { two, one_tutorial };

struct Layout {
    RoomRole role = RoomRole::classic;
    int lesson = -1;
    Menu menu = Menu::none;
    Screen screen = Screen::none;  // the overlay screen the room opens on
    bool plays = true;             // holds a generator
    StartHooks hooks = StartHooks::two;
    int height = play_room_height;
    double hero_rise = play_room_height - hero_start_y;  // from the room's bottom
};

void place_walls(eng::Room& room) {
    // Two columns of segments, each wall_column_height high in all, from a segment below the
    // room's bottom up: a tall view parked on the menu's hero reaches below the room.
    const int segments = static_cast<int>(wall_column_height / wall_segment_height);
    for (int i = 0; i < segments; ++i) {
        const double y = room.height() + wall_segment_height / 2 - i * wall_segment_height;
        room.place<o_block>(wall_left_x, y);
        room.place<o_block>(wall_right_x, y);
    }
}

// The menu buttons and the top-left buttons each room starts with.
void place_buttons(eng::Room& room, RoomRole role) {
    switch (role) {
        case RoomRole::menu:
            room.place<o_button_book>(0, 0);
            room.place<o_button_daily>(0, 0);
            room.place<o_button_settings>(0, 0);
            room.place<o_button_shop>(0, 0);
            room.place<o_button_board>(0, 0);
            room.place<o_button_share>(0, 0);
            room.place<o_button_like>(0, 0);
            break;
        case RoomRole::shop:
        case RoomRole::settings: room.place<o_button_fast_back>(0, 0); break;
        case RoomRole::classic:
        case RoomRole::time:
        case RoomRole::daily:
        case RoomRole::lesson: room.place<o_button_fast_menu>(0, 0); break;
        case RoomRole::start: break;
    }
}

// The music, sound and shape-mark switches of the settings screen and the menu screen's mode
// switch.
void place_switches(eng::Room& room, RoomRole role) {
    if (role == RoomRole::settings) {
        room.place<o_button_slider_music>(0, 0);
        room.place<o_button_slider_sound>(0, 0);
        room.place<o_button_slider_marks>(0, 0);
    } else if (role == RoomRole::menu) {
        room.place<o_button_mode_slider>(0, 0);
    }
}

// What the shop screen needs besides its overlay controller.
void place_shop(eng::Room& room, RoomRole role) {
    if (role == RoomRole::shop) room.place<o_active_shope_zone>(0, 0);
}

// The optional scenery some rooms show: the paint canvas and the blur overlay.
void place_scenery(eng::Room& room, RoomRole role) {
    // The shop is the one room where the hero hangs in view and a tap on it starts nothing,
    // so there the tap throws paint, and the drops colour the walls while the player browses
    // the eyes; its view stands still, so the mask of the walls stays true. The blur overlay
    // prints the frame rate, a reading for developers, so no room of the game places it.
    if (role == RoomRole::shop) room.place<o_SURF>(0, 0);
}

// Rooms whose runs set a best score: the lessons set none, the shop and settings run none.
bool races_the_best(RoomRole role) {
    return role == RoomRole::menu || role == RoomRole::classic || role == RoomRole::time ||
           role == RoomRole::daily;
}

void place_play_room(eng::Room& room, const Layout& layout) {
    const double hero_y = layout.height - layout.hero_rise;
    room.place<o_back_set>(0, 0);
    room.place<o_PARTICLE_DS>(0, 0);
    room.place<o_colour_request>(0, 0);
    o_FAST_MENU_CONTROL* menu = room.place<o_FAST_MENU_CONTROL>(0, 0);
    menu->MENU = layout.screen;
    room.place<o_control>(0, 0);
    room.place<o_hero>(hero_start_x, hero_y);
    room.place<o_TOUCH_CIRCLE>(hero_start_x, hero_y);
    if (layout.plays) room.place<o_GENERATOR>(0, 0);
    place_walls(room);
    if (layout.hooks == StartHooks::two) {
        room.place<o_hook>(hero_start_x - start_hook_offset, hero_y);
        room.place<o_hook>(hero_start_x + start_hook_offset, hero_y);
    } else {
        room.place<o_hook>(hero_start_x, hero_y - start_hook_offset);
    }
    if (layout.role == RoomRole::lesson) place_lesson(room, layout.lesson);
    if (layout.role == RoomRole::menu) place_menu_lesson(room);
    place_buttons(room, layout.role);
    place_switches(room, layout.role);
    place_shop(room, layout.role);
    place_scenery(room, layout.role);
    if (races_the_best(layout.role)) room.place<o_ghost>(0, 0);
    // Last: its creation reads the run controller and opens the overlay controller's menu.
    if (layout.menu == Menu::title) room.place<o_THIS_IS_MENU>(0, 0);
}

void set_start_hooks(eng::Room& room) {
    room.each<o_hook>([](o_hook& h) { h.START = 1; });
}

void set_up_room(eng::Room& room, const Layout& layout) {
    set_start_hooks(room);
    if (layout.role == RoomRole::lesson) set_up_lesson(room, layout.lesson);
    if (layout.role == RoomRole::menu) set_up_menu_lesson(room);
}

eng::RoomDef play_room(const std::string& name, bool persistent, const Layout& layout) {
    eng::RoomDef def;
    def.name = name;
    def.width = room_width;
    def.height = layout.height;
    def.persistent = persistent;
    def.clear_colour = shaft_colour;
    def.place = [layout](eng::Room& room) { place_play_room(room, layout); };
    def.setup = [layout](eng::Room& room) { set_up_room(room, layout); };
    return def;
}

Layout layout_of(const RoomTraits& room) {
    switch (room.role) {
        case RoomRole::menu: return {.role = room.role, .menu = Menu::title};
        case RoomRole::shop:
            return {.role = room.role,
                    .menu = Menu::title,
                    .screen = Screen::shop,
                    .plays = false,
                    .height = shop_room_height,
                    .hero_rise = shop_hero_rise};
        case RoomRole::settings:
            return {.role = room.role,
                    .menu = Menu::title,
                    .screen = Screen::settings,
                    .plays = false,
                    .height = settings_room_height,
                    .hero_rise = settings_hero_rise};
        case RoomRole::lesson:
            return {.role = room.role,
                    .lesson = room.lesson,
                    .hooks = room.lesson == 2 ? StartHooks::one_tutorial : StartHooks::two};
        case RoomRole::start:
        case RoomRole::classic:
        case RoomRole::time:
        case RoomRole::daily: break;
    }
    return {.role = room.role};
}

// Rooms from which the shop or settings can be visited are persistent, so a visit suspends
// them and the way back resumes them as they were.
bool persistent(RoomRole role) { return role != RoomRole::shop && role != RoomRole::settings; }

eng::RoomDef start_room(const RoomTraits& traits) {
    eng::RoomDef start;
    start.name = traits.name;
    start.width = room_width;
    start.height = start_room_height;
    start.place = [](eng::Room& room) {
        auto* main = room.runtime().create_global<o_MAIN_CONTROL>(0, 0);
        main->answer_back_key = answer_back_key;
        main->answer_pause_key = answer_pause_key;
        main->answer_interruption = answer_interruption;
        room.runtime().create_global<objControlADVERT>(0, 0);
        room.runtime().create_global<o_LEADERBOARD>(0, 0);
        room.runtime().create_global<o_progress_notice>(0, 0);
        room.runtime().create_global<o_quit_prompt>(0, 0);
        room.place<o_START_SETTINGS>(0, 0);
    };
    return start;
}

}  // namespace

std::vector<eng::RoomDef> game_rooms() {
    std::vector<eng::RoomDef> rooms;
    for (const RoomTraits& traits : room_table)
        rooms.push_back(
            traits.role == RoomRole::start
                ? start_room(traits)
                : play_room(std::string(traits.name), persistent(traits.role), layout_of(traits)));
    return rooms;
}
