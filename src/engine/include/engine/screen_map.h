// Where the view lies on a screen of another shape, and where a pointer on that screen lies in
// the view. The view keeps its shape: it fills the largest rectangle of that shape inside the
// output, centred, and bands are left beside it or above and below it. Drawing and input go
// through the same map, so a press lands on what is drawn under it.
//
//   const eng::ScreenMap map({1366, 768}, {1366, 768}, {384, 512});  // points, pixels, view
//   map.area();                       // {395, 0, 576, 768}: output pixels
//   map.to_view({683, 384});          // {192, 256}
//   map.to_window({192, 256});        // {683, 384}
#pragma once
#include "engine/types.h"

namespace eng {

struct Size {
    double w = 0, h = 0;
};

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rectangle of shape's proportions inside outer, centred, in whole pixels; all of
// outer when the two have the same proportions.
PixelRect letterbox(Size outer, Size shape);

class ScreenMap {
public:
    // window: the window's size in the points its pointer events come in; output: its size in
    // pixels, larger on a high-density screen; view: the view's size in its own units.
    ScreenMap(Size window, Size output, Size view);

    const PixelRect& area() const { return area_; }  // in output pixels
    Vec2 to_view(Vec2 window_point) const;
    Vec2 to_window(Vec2 view_point) const;
    // A finger's place comes as fractions of the window.
    Vec2 finger_to_view(double x, double y) const { return to_view({x * window_.w, y * window_.h}); }

private:
    Size window_;
    Vec2 density_;
    Size view_;
    PixelRect area_;
};

}  // namespace eng
