#include "engine/screen_map.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelRect letterbox(Size outer, Size shape) {
    const int outer_w = static_cast<int>(std::lround(outer.w)),
              outer_h = static_cast<int>(std::lround(outer.h));
    if (shape.w <= 0 || shape.h <= 0 || outer_w <= 0 || outer_h <= 0) return {0, 0, outer_w, outer_h};
    const double scale = std::min(outer.w / shape.w, outer.h / shape.h);
    // Rounded, so that a screen of the view's proportions leaves no band of a stray pixel.
    const int w = std::clamp(static_cast<int>(std::lround(shape.w * scale)), 1, outer_w);
    const int h = std::clamp(static_cast<int>(std::lround(shape.h * scale)), 1, outer_h);
    return {(outer_w - w) / 2, (outer_h - h) / 2, w, h};
}

ScreenMap::ScreenMap(Size window, Size output, Size view)
    : window_(window),
      // Pixels a point; a window of no size yet maps as one pixel a point.
      density_{window.w > 0 ? output.w / window.w : 1, window.h > 0 ? output.h / window.h : 1},
      view_(view),
      area_(letterbox(output, view)) {}

Vec2 ScreenMap::to_view(Vec2 p) const {
    if (area_.w <= 0 || area_.h <= 0) return {};  // a window shrunk to nothing shows no view
    return {(p.x * density_.x - area_.x) * view_.w / area_.w,
            (p.y * density_.y - area_.y) * view_.h / area_.h};
}

Vec2 ScreenMap::to_window(Vec2 v) const {
    return {(v.x * area_.w / view_.w + area_.x) / density_.x,
            (v.y * area_.h / view_.h + area_.y) / density_.y};
}

}  // namespace eng
