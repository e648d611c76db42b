#include "engine/window_place.h"

#include <algorithm>
#include <numeric>

namespace eng {

namespace {

// Enough of a window's top to grab and drag it back.
constexpr int least_overlap = 48;

}  // namespace

WindowPlace fit_window(const PixelRect& usable, const Borders& borders, int max_w, int max_h) {
    // Whole steps of the reduced proportions (3 x 4 for 600 x 800), so the view fills the
    // window with no band at all.
    const int g = std::gcd(max_w, max_h), step_w = max_w / g, step_h = max_h / g;
    const int room_w = usable.w - borders.left - borders.right,
              room_h = usable.h - borders.top - borders.bottom;
    const int steps = std::max(1, std::min({g, room_w / step_w, room_h / step_h}));
    WindowPlace place{.w = steps * step_w, .h = steps * step_h, .centred = false};
    place.x = usable.x + borders.left + (room_w - place.w) / 2;
    place.y = usable.y + borders.top + (room_h - place.h) / 2;
    return place;
}

bool on_a_display(const WindowPlace& place, const std::vector<PixelRect>& displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const PixelRect& d) {
        const int w = std::min(place.x + place.w, d.x + d.w) - std::max(place.x, d.x);
        const int h = std::min(place.y + place.h, d.y + d.h) - std::max(place.y, d.y);
        return w >= std::min(least_overlap, place.w) && h >= std::min(least_overlap, place.h);
    });
}

}  // namespace eng
