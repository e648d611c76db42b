#include "tutorial/lesson_marks.h"

#include "core/process.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "play/colours.h"
#include "play/control.h"
#include "tutorial/signs.h"

namespace {

constexpr double art_scale = 0.5;
// The goal marker rings a colour block; any block it touches is the goal.
constexpr double target_size = 64;
constexpr int target_depth = -10;  // over the block it rings
constexpr int arrow_depth = -20;
constexpr int first_request_delay = 10;
// The arrow shows for three seconds before it starts to fade, and the lesson is won no
// earlier: a first point scored in the opening view still leaves the lesson to be seen.
constexpr int arrow_show_frames = 180;
constexpr double arrow_fade_factor = 0.15;

}  // namespace

void o_tut_target::on_create() {
    sprite_index = process.art.s_tut_target;
    image_xscale = image_yscale = art_scale;
    depth = target_depth;
    mask = eng::Mask::box(target_size / art_scale, target_size / art_scale);
}

void o_tut_arrow::on_create() {
    sprite_index = process.art.s_tut_arrow;
    image_xscale = image_yscale = art_scale;
    depth = arrow_depth;
    image_alpha = 0;
    timer[0] = first_request_delay;
    timer[1] = arrow_show_frames;
}

void o_tut_arrow::on_timer(int n) {
    if (n == 0) colour_request_change();
    if (n == 1) fading = 1;
}

void o_tut_arrow::on_update() {
    if (!fading) {
        image_alpha = eng::smooth_approach(image_alpha, 1, arrow_fade_factor);
        return;
    }
    image_alpha = eng::smooth_approach(image_alpha, 0, arrow_fade_factor);
    const o_control* control = run_controller();
    if (control && control->SCORE >= 1) {
        room().create<o_tut_good>(x, y);
        destroy();
    }
}
