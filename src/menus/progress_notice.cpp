#include "menus/progress_notice.h"

#include "core/layout.h"
#include "core/process.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "menus/menu_buttons.h"
#include "menus/share_note.h"
#include "play/overlay.h"

namespace {

constexpr int notice_depth = menu_buttons_depth - 100;   // over the menu, under the room's cover
constexpr int tell_frames = 6 * eng::frames_per_second;  // long enough to read twice
constexpr double fade_step = 0.1;
// A band across the top of the view, above the logo and clear of every button; on the
// game-over screen, whose loss reason stands there, across the bottom, below the buttons.
constexpr double band_margin = 8, band_half_width = 150, band_padding = 6;
constexpr double text_scale = 0.55;
constexpr int text_lines = 2;
constexpr double band_alpha = 0.8;

// The menu, pause and game-over screens leave the top of the view free; the shop and settings
// screens keep their back button and the coins there. A share's note, the answer to the
// player's own press, stands there too while it shows.
bool menu_with_room_for_it() {
    const Screen screen = overlay_screen();
    return menu_open() && screen != Screen::shop && screen != Screen::settings &&
           !process.rt->room().exists<o_share_note>();
}

}  // namespace

const char* progress_problem_words(ProgressProblem p) {
    switch (p) {
        case ProgressProblem::damaged_save_kept:
            return "Your save was damaged. A copy is kept,\nand play goes on from what could be read.";
        case ProgressProblem::unreadable_save_left:
            return "Your save can't be read. It is left as it is,\nso progress is not being saved.";
        case ProgressProblem::folder_refuses:
            return "Progress can't be saved:\nthe save folder can't be written to.";
        case ProgressProblem::disk_full: return "Progress can't be saved:\nthe disk is full.";
        case ProgressProblem::damaged_board_kept:
            return "The list of best runs was damaged.\nA copy is kept, and a new list begun.";
        case ProgressProblem::browser_refuses:
            return "Progress can't be saved:\nthis browser won't store it.";
    }
    return "";
}

void o_progress_notice::on_create() { depth = notice_depth; }

void o_progress_notice::on_update() {
    if (telling == Telling::idle) {
        const auto next = progress_problems().untold();
        if (!next || !menu_with_room_for_it()) return;
        problem = *next;
        telling = Telling::telling;
        frames_told = 0;
    }
    const bool in_view = telling == Telling::telling && menu_with_room_for_it();
    alpha = eng::Approach(alpha, in_view ? 1 : 0, fade_step);
    if (in_view && ++frames_told >= tell_frames) {
        progress_problems().told(problem);
        telling = Telling::fading;
    }
    if (telling == Telling::fading && alpha == 0) telling = Telling::idle;
}

void o_progress_notice::on_draw(eng::Draw& d) {
    if (alpha <= 0) return;
    const eng::ViewRect& v = room().view;
    const eng::FontId font = process.art.fn_score_type;
    const double height = text_lines * d.text_height(font) * text_scale + 2 * band_padding;
    const double top =
        overlay_screen() == Screen::game_over ? v.y + v.h - band_margin - height : v.y + band_margin;
    d.rect(view_centre_x - band_half_width, top, view_centre_x + band_half_width, top + height, eng::c_black,
           band_alpha * alpha);
    d.text(font, progress_problem_words(problem), view_centre_x, top + height / 2, eng::HAlign::centre,
           eng::VAlign::middle, text_scale, eng::c_white, alpha, 2 * band_half_width / text_scale);
}
