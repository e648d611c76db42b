#include "menus/quit_prompt.h"

#include "core/layout.h"
#include "core/main_control.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "menus/menu_buttons.h"

namespace {

constexpr int prompt_depth = menu_buttons_depth - 100;  // over the menu, under the room's cover
constexpr double fade_step = 0.05;
// A band across the view between the title and the hero, where no button is and the top
// band of the progress notice stays clear.
constexpr double band_centre = 0.4;  // of the view's height
constexpr double band_half_width = 130, band_padding = 6;
constexpr double text_scale = 0.6;
constexpr double band_alpha = 0.8;

}  // namespace

void o_quit_prompt::on_create() { depth = prompt_depth; }

void o_quit_prompt::on_update() {
    const bool asking = process.main && process.main->quit_asked();
    alpha = asking ? 1 : eng::Approach(alpha, 0, fade_step);
}

void o_quit_prompt::on_draw(eng::Draw& d) {
    if (alpha <= 0) return;
    const eng::ViewRect& v = room().view;
    const eng::FontId font = process.art.fn_score_type;
    const double height = d.text_height(font) * text_scale + 2 * band_padding;
    const double top = v.y + v.h * band_centre - height / 2;
    d.rect(view_centre_x - band_half_width, top, view_centre_x + band_half_width, top + height, eng::c_black,
           band_alpha * alpha);
    d.text(font, quit_prompt_words, view_centre_x, top + height / 2, eng::HAlign::centre, eng::VAlign::middle,
           text_scale, eng::c_white, alpha);
}
