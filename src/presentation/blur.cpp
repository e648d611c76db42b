#include "presentation/blur.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/process.h"
#include "engine/mathx.h"
#include "engine/room.h"
#include "engine/runtime.h"

// The renderer draws each frame straight to its target and the snapshot is read back from
// it, so there is no frame canvas to resize at creation or to switch off once the snapshot
// shows: the snapshot stays as taken because it is never taken again.

namespace {

// In front of the play and its HUD (-1000), behind the overlay menu (-2000).
constexpr int blur_depth = -1500;
constexpr double fade_in = 0.1;
constexpr double cover_darkness = 0.5;
constexpr double rate_x = 40, rate_top_gap = 40;
constexpr double rate_text_scale = 0.5;

// Three box passes come close to a Gaussian; the radius follows the picture's width, so the
// blur looks the same on every screen.
constexpr int box_passes = 3;
constexpr int pixels_per_radius = 96;
constexpr int channels = 3;  // the snapshot is opaque: its alpha stays as read
constexpr int bytes_per_pixel = 4;

// One box pass along lines of `length` pixels `step` bytes apart, the lines `stride` bytes
// apart; beyond the ends the edge pixel repeats.
void box_pass(std::vector<std::uint8_t>& px, std::vector<std::uint8_t>& line, int lines, int length, int step,
              int stride, int radius) {
    const int width = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* base = px.data() + static_cast<std::ptrdiff_t>(l) * stride;
        for (int c = 0; c < channels; ++c) {
            const auto at = [&](int i) { return base[std::clamp(i, 0, length - 1) * step + c]; };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < length; ++i) {
                line[i] = static_cast<std::uint8_t>((sum + width / 2) / width);
                sum += at(i + radius + 1) - at(i - radius);
            }
            for (int i = 0; i < length; ++i) base[i * step + c] = line[i];
        }
    }
}

}  // namespace

void shd_blur(eng::Pixels& picture) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0) return;
    const int radius = std::max(1, w / pixels_per_radius);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(w, h)));
    for (int pass = 0; pass < box_passes; ++pass) {
        box_pass(picture.rgba, line, h, w, bytes_per_pixel, w * bytes_per_pixel, radius);
        box_pass(picture.rgba, line, w, h, w * bytes_per_pixel, bytes_per_pixel, radius);
    }
}

void o_blur_control::on_create() {
    depth = blur_depth;
    DRAW = 1;
    alpha = 0;
}

// The snapshot needs a frame whose pixels are kept, headless as in a window.
void o_blur_control::on_end_update() {
    if (DRAW == 1 && !surf) runtime().render_next_draw();
}

// The snapshot fades in from the frame after it was taken.
void o_blur_control::on_step_end() {
    if (DRAW == 1 && surf) alpha = eng::smooth_approach(alpha, 1, fade_in);
}

void o_blur_control::on_draw(eng::Draw& d) {
    const eng::ViewRect& v = room().view;
    if (DRAW == 1) {
        if (!surf) {
            surf = d.capture(shd_blur);
        } else {
            d.canvas(surf, 0, v.y, alpha);
            d.rect(v.x, v.y, v.x + v.w, v.y + v.h, eng::c_black, cover_darkness * alpha);
        }
    }
    d.text(process.art.fn_bonus_timer, std::to_string(eng::frames_per_second), rate_x, v.y + rate_top_gap,
           eng::HAlign::left, eng::VAlign::top, rate_text_scale, eng::c_white, 1);
}

void o_blur_control::on_room_end() { surf = {}; }
