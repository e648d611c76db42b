/*
 * Turns the pointer's presses into taps and sideways drags on the skins grid, and keeps the
 * ownership, coins and worn skin in step with the save. Movement builds up in SKIN_Y_MENU, in
 * pixels; a whole column of it becomes one step of SKIN_LINE and the offset returns to zero. Each
 * frame update takes one path: drag, momentum or settling, with a tap handled first on release.
 * pop_spring has to run after update in a frame, since it clears the mark a purchase leaves. The
 * two small instances at the end serve as hit areas.
 */
#include "menus/shop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/globals.h"
#include "core/process.h"
#include "core/sound.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "menus/fast_menu.h"
#include "play/hero.h"
#include "play/run_state.h"
#include "save/save_store.h"

// The drawing is in shop_draw.cpp.

namespace {

constexpr double cell_first_x = 70, cell_row_top = -48;  // the top row, from FMENU_Y
constexpr double row_gap = 80;
constexpr double zone_top = -80;  // from FMENU_Y
constexpr double zone_xscale = 6, zone_yscale = 3.5;
constexpr int probe_frames = 2;

constexpr double drag_threshold = 4;  // horizontal travel that turns a press into a drag
constexpr double drag_follow = 0.5, momentum_trail = 0.3, momentum_measure = 3;
constexpr double momentum_fade = 1.5;
constexpr double settle_speed = 2;
constexpr double tint_recovery = 0.05;  // 20 frames from red back to neutral
constexpr double cell_pop_min = 0.01, cell_pop_max = 0.02, cell_pop_step = 0.03;
constexpr double hero_pop_min = 0.1, hero_pop_max = 0.2;

// Part of the way from one colour to another: 0 keeps a, 1 gives b.
eng::Colour merge_colour(eng::Colour a, eng::Colour b, double f) {
    // With f from 0 to 1 the result stays between the two bytes, so the cast back loses nothing.
    const auto mix = [f](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * f));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Within the instance's picture as drawn: its frame around its origin, at its scale.
bool picture_contains(const eng::Instance& inst, double px, double py) {
    const auto& sprites = inst.runtime().manifest().sprites;
    if (inst.sprite_index < 0 || inst.sprite_index >= static_cast<int>(sprites.size())) return false;
    const eng::SpriteInfo& s = sprites[static_cast<std::size_t>(inst.sprite_index)];
    const double left = inst.x - s.origin_x * inst.image_xscale,
                 top = inst.y - s.origin_y * inst.image_yscale;
    // The left and top edges count as inside, the right and bottom ones do not. The scales must be
    // positive: otherwise the range is empty and no point is inside.
    return px >= left && px < left + s.frame_w * inst.image_xscale && py >= top &&
           py < top + s.frame_h * inst.image_yscale;
}

}  // namespace

// Column 2 at offset -30 stands at 70 + 160 - 30 = 200. Columns -1 and 4 are valid too: they are
// the ones coming into view.
double shop_cell_x(int visible_column, double offset) {
    return cell_first_x + SkinShop::SKIN_RANGE * visible_column + offset;
}
double shop_cell_y(int row) { return run_state().menu.y + cell_row_top + row_gap * row; }

void SkinShop::prepare() {
    const std::optional<std::string> stored = sv_skins_grid_load();
    // A stored grid that cannot be read is as good as none: the player keeps playing.
    SKIN_GRID = stored ? skins_from_text(*stored).value_or(skins_default()) : skins_default();
    SKIN_OPEN_NUMBER = skins_owned(SKIN_GRID);
    MY_SKIN = sv_my_skin_get();
    MY_COINS = sv_coins_get();
    // Frames count from 0, so this is the sheet's last one.
    last_img = process.rt->sprite_frames(process.art.s_skin_eye) - 1;
}

// An owned cell holds its own skin number, so the result serves as the eye's frame as well as the
// answer to whether it is owned.
int SkinShop::ownership(int column, int row) const {
    if (column < 0 || column >= S_GRID_W || row < 0 || row >= S_GRID_H) return skin_locked;
    return SKIN_GRID[static_cast<std::size_t>(skin_index(column, row))];
}

void SkinShop::update(o_FAST_MENU_CONTROL& menu) {
    if (IJ_color_on != 1) {
        // The first frame has factor 0 and keeps the full red. Each later blend starts from the
        // colour already blended, so the tint nears neutral faster than IJ_color_on nears 1.
        IJ_color = merge_colour(IJ_color, colour_n, IJ_color_on);
        IJ_color_on = eng::Approach(IJ_color_on, 1, tint_recovery);
    }
    const eng::InputSample& in = menu.runtime().input();
    const o_active_shope_zone* zone = menu.room().first<o_active_shope_zone>();
    const bool in_zone = zone && zone->contains(G.MB_X, G.MB_Y);
    if (in.pressed && in_zone) {
        // Both start at the pointer, so a new press carries over neither the distance nor the
        // speed of the last drag.
        ms_x = SKIN_V_POST = G.MB_X;
        pressed = true;
    }
    if (in.released) {
        // A press that catches the grid still gliding finds SKIN_SLIDE set, so its release is no
        // tap and buys nothing.
        const bool is_tap = !SKIN_SLIDE && pressed;
        pressed = false;
        if (is_tap && tap(menu) == Tap::bought) {
            bought_this_frame_ = true;
            return;
        }
    }
    if (in.held) {
        // This also halts a glide or a settling while the pointer is held outside the zone, or was
        // pressed there.
        if (!in_zone || !pressed) return;  // the grid stays where it is
        if (!SKIN_SLIDE) {
            // Travel of 4 is still a tap, 5 a drag. The grid itself starts to move on the next
            // frame.
            SKIN_SLIDE = std::abs(G.MB_X - ms_x) > drag_threshold;
            return;
        }
        drag_step();
        // Empty means not yet measured, which differs from zero: the first frame after the release
        // measures the speed, later ones move by it, and zero ends the slide.
        SKIN_V.reset();
        SKIN_V_POST = eng::smooth_approach(SKIN_V_POST, G.MB_X, momentum_trail);
    } else if (SKIN_SLIDE) {
        if (!SKIN_V)
            SKIN_V = (G.MB_X - SKIN_V_POST) / momentum_measure;
        else if (*SKIN_V != 0)
            momentum_step();
        else
            SKIN_SLIDE = false;
    } else if (SKIN_Y_MENU != 0) {
        settle();
    }
}

void SkinShop::pop_spring() {
    // The exchange clears the mark as it reads it, so a purchase holds the spring back for one
    // frame only.
    if (std::exchange(bought_this_frame_, false)) return;
    if (cell_scale_timer < 1) {
        cell_scale_timer = jfx_timer_one(cell_scale_timer, cell_pop_step);
        cell_scale_n = spring_pop(cell_scale_timer);
    }
}

SkinShop::Tap SkinShop::tap(o_FAST_MENU_CONTROL& menu) {
    // The probe is tested within this call; its timer just removes it afterwards.
    const o_click_shop* probe = menu.room().create<o_click_shop>(G.MB_X, G.MB_Y);
    Tap last = Tap::nothing;
    for (int i = 0; i < shop_columns_shown; ++i)
        for (int j = 0; j < S_GRID_H; ++j) {
            // Cells are tested at their shifted places, so a tap while the grid settles hits what
            // is on screen. If several centres lie inside, each is tapped, but a purchase stops
            // the search, so one tap buys at most one skin.
            if (!probe->covers(shop_cell_x(i, SKIN_Y_MENU), shop_cell_y(j))) continue;
            last = tap_cell(menu, i, j);
            if (last == Tap::bought) return last;
        }
    return last;
}

SkinShop::Tap SkinShop::tap_cell(o_FAST_MENU_CONTROL& menu, int i, int j) {
    // SKIN_LINE is at most 11 and i at most 3, so the column stays within the 15 of the grid, as
    // the write to SKIN_GRID below needs.
    const int k = skin_index(SKIN_LINE + i, j);
    // One tint serves the whole grid and follows the last tapped cell, so red left from an earlier
    // refusal must go before this cell takes over.
    IJ_color = colour_n;
    IJ_color_on = 1;
    const int owned = ownership(SKIN_LINE + i, j);
    const int price = skin_price(k);
    Tap result = Tap::refused;
    if (owned != skin_locked) {
        sv_my_skin_set(owned);
        wear(menu, owned);
        result = Tap::chosen;
    } else if (price <= MY_COINS) {
        MY_COINS = eng::add_saturating(MY_COINS, -price);
        sv_coins_set(MY_COINS);
        // This must come before skins_to_text, or the stored grid would lack the new skin.
        SKIN_GRID[static_cast<std::size_t>(k)] = k;
        sv_my_skin_set(k);
        sv_update();
        sv_skins_update(skins_to_text(SKIN_GRID));
        wear(menu, k);
        SKIN_OPEN_NUMBER = eng::add_saturating(SKIN_OPEN_NUMBER, 1);
        result = Tap::bought;
    }
    n_i = i;
    n_j = j;
    cell_scale_timer = menu.runtime().rng().real(cell_pop_min, cell_pop_max);
    switch (result) {
        case Tap::chosen: s_play("sn_button"); break;
        case Tap::bought: s_play("sn_skin_buy"); break;
        case Tap::refused:
            IJ_color = c_red;
            IJ_color_on = 0;
            s_play("sn_skin_denied");
            break;
        case Tap::nothing: break;
    }
    return result;
}

// The save store keeps only the number: the hero, parked above the grid, shows it and pops.
void SkinShop::wear(o_FAST_MENU_CONTROL& menu, int skin) {
    MY_SKIN = skin;
    // A room without a hero still keeps the choice, in MY_SKIN and in the save.
    if (o_hero* hero = menu.room().first<o_hero>()) {
        hero->SKIN_image = skin;
        hero->scale_timer = menu.runtime().rng().real(hero_pop_min, hero_pop_max);
    }
}

void SkinShop::drag_step() {
    SKIN_Y_MENU = eng::smooth_approach(SKIN_Y_MENU, G.MB_X - ms_x, drag_follow);
    // At an end the anchor follows the pointer, so turning back moves the grid at once instead of
    // first undoing the extra travel.
    if (end_cut()) ms_x = G.MB_X;
    if (std::abs(SKIN_Y_MENU) >= SKIN_RANGE) {
        // Dragging right brings earlier columns. With anchor 100, pointer 190 and offset 82, the
        // anchor becomes 182 and the offset 0: the pointer is still 8 ahead of the grid, as
        // before.
        page(G.MB_X > ms_x ? -1 : 1);
        // The anchor moves with the page, so the drag carries on without a jump.
        ms_x += SKIN_Y_MENU;
        SKIN_Y_MENU = 0;
    }
}

void SkinShop::momentum_step() {
    SKIN_Y_MENU += *SKIN_V;
    // The speed fades after it is used: 10 moves the grid by 10, 8.5, 7 and so on to 1, 38.5
    // pixels in all.
    SKIN_V = eng::Approach(*SKIN_V, 0, momentum_fade);
    // Only the offset is cut here; the speed fades on, and the slide ends when it reaches zero.
    end_cut();
    if (std::abs(SKIN_Y_MENU) >= SKIN_RANGE) {
        page(SKIN_Y_MENU > 0 ? -1 : 1);
        SKIN_Y_MENU = 0;  // what lies beyond one column is dropped
    }
}

bool SkinShop::end_cut() {
    // A positive offset would show a column before the first, a negative one at the last page a
    // column after the last.
    if ((SKIN_LINE == 0 && SKIN_Y_MENU > 0) || (SKIN_LINE == shop_last_line && SKIN_Y_MENU < 0)) {
        SKIN_Y_MENU = 0;
        return true;
    }
    return false;
}

void SkinShop::page(int columns) { SKIN_LINE = std::clamp(SKIN_LINE + columns, 0, shop_last_line); }

// What is left of a drag goes to the nearer page: half a column completes it.
void SkinShop::settle() {
    constexpr double half = SKIN_RANGE / 2;
    if (SKIN_Y_MENU >= half) {
        SKIN_Y_MENU = eng::Approach(SKIN_Y_MENU, SKIN_RANGE, settle_speed);
        // Approach stops exactly on its target, so the equality is met: from 41 the offset reaches
        // 80 in 20 frames. Paging and zeroing together leave the columns where they stood, as one
        // page is worth the same 80 pixels.
        if (SKIN_Y_MENU == SKIN_RANGE) {
            page(-1);
            SKIN_Y_MENU = 0;
        }
    } else if (SKIN_Y_MENU <= -half) {
        SKIN_Y_MENU = eng::Approach(SKIN_Y_MENU, -SKIN_RANGE, settle_speed);
        if (SKIN_Y_MENU == -SKIN_RANGE) {
            page(1);
            SKIN_Y_MENU = 0;
        }
    } else {
        SKIN_Y_MENU = eng::Approach(SKIN_Y_MENU, 0, settle_speed);
    }
}

void o_active_shope_zone::on_create() {
    sprite_index = process.art.s_active_shope_zone;
    image_xscale = zone_xscale;
    image_yscale = zone_yscale;
    place();
}

// The zone follows the menu's height each frame, as the cells do, so presses and picture stay
// together.
void o_active_shope_zone::on_update() { place(); }

void o_active_shope_zone::place() {
    x = 0;
    y = run_state().menu.y + zone_top;
}

bool o_active_shope_zone::contains(double px, double py) const { return picture_contains(*this, px, py); }

void o_click_shop::on_create() {
    sprite_index = process.art.s_click_shop;
    timer[0] = probe_frames;
}

void o_click_shop::on_timer(int n) {
    if (n == 0) destroy();
}

bool o_click_shop::covers(double px, double py) const { return picture_contains(*this, px, py); }
