// Every sprite and font the game draws, looked up once at start-up so drawing code never
// searches by name.
#pragma once
#include <string>

#include "engine/assets.h"
#include "engine/draw.h"

#define VORLIN_SPRITES(X) \
    X(s_pixel)            \
    X(s_hero)             \
    X(s_hero_ghost)       \
    X(s_touch_circle)     \
    X(s_skin_eye)         \
    X(s_skin_distort)     \
    X(s_skin_hero_play)   \
    X(s_decor_circles)    \
    X(s_delete_line)      \
    X(s_hook)             \
    X(s_hook_line)        \
    X(s_block_colour)     \
    X(s_block)            \
    X(s_spike_block)      \
    X(s_temp_block)       \
    X(s_int_indicator)    \
    X(s_colour_mark)      \
    X(s_top_coin)         \
    X(s_large_top_coin)   \
    X(s_top_crown)        \
    X(s_perk_extra)       \
    X(s_perk_minus)       \
    X(s_perk_colourless)  \
    X(s_perk_fast)        \
    X(s_perk_jump)        \
    X(s_perk_colourdance) \
    X(s_particle)         \
    X(s_eff_slide)        \
    X(s_eff_explosion)    \
    X(s_mini_explosion)   \
    X(s_macro_explosion)  \
    X(s_eff_lets_do)      \
    X(s_tut_good)         \
    X(s_tut_bad)          \
    X(s_tut_arrow)        \
    X(s_tut_target)       \
    X(s_tut_hand)         \
    X(s_MAIN_LOGO)        \
    X(b_score_line)       \
    X(b_tut_score_line)   \
    X(b_top_line)         \
    X(b_main_back)        \
    X(b_side_classic)     \
    X(b_side_time)        \
    X(b_gap)              \
    X(b_mini_wall)        \
    X(s_drop)             \
    X(s_splat)            \
    VORLIN_MENU_SPRITES(X)

// The menus' buttons, the shared picture's backgrounds, switch tracks and the shop's two
// invisible helpers.
#define VORLIN_MENU_SPRITES(X) \
    X(s_int_indicator_2)       \
    X(s_int_indicator_3)       \
    X(s_button_restart)        \
    X(s_button_play)           \
    X(s_button_home)           \
    X(s_button_book)           \
    X(s_button_daily)          \
    X(s_button_settings)       \
    X(s_button_shop)           \
    X(s_button_board)          \
    X(s_button_achievement)    \
    X(s_button_leader)         \
    X(s_button_share)          \
    X(s_share_classic)         \
    X(s_share_time)            \
    X(s_button_like)           \
    X(s_button_award)          \
    X(s_button_company)        \
    X(s_button_fast_menu)      \
    X(s_button_fast_back)      \
    X(s_button_slider_music)   \
    X(s_button_slider_sound)   \
    X(s_button_slider_marks)   \
    X(s_button_mode_slider)    \
    X(s_active_shope_zone)     \
    X(s_click_shop)            \
    X(s_slider_off)

#define VORLIN_FONTS(X) \
    X(fn_score)         \
    X(fn_bonus_timer)   \
    X(fn_final_score)   \
    X(fn_score_type)    \
    X(fn_reason)        \
    X(fn_credits_title) \
    X(fn_credits_name)  \
    X(fn_score_share)

struct Art {
#define VORLIN_FIELD(name) eng::SpriteId name = -1;
    VORLIN_SPRITES(VORLIN_FIELD)
#undef VORLIN_FIELD
#define VORLIN_FIELD(name) eng::FontId name = -1;
    VORLIN_FONTS(VORLIN_FIELD)
#undef VORLIN_FIELD

    // Ids are manifest indices, the same ones the drawing facade uses.
    static Art from(const eng::Manifest& m);
    // The first sprite or font the game draws that the manifest lacks; "" when it has them all.
    static std::string missing_from(const eng::Manifest& m);
};
