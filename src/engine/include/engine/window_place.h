// Where a desktop window stands and how large it is, in the desktop's points, and how the
// first size is chosen: the largest of the wanted proportions, up to a wanted size, whose frame
// fits the screen's usable area (the desktop less its task bars), centred there.
//
//   const eng::WindowPlace place = eng::fit_window({0, 0, 1366, 728}, {30, 1, 1, 1}, 600, 800);
//   // 522 x 696, frame and all on the screen
#pragma once
#include <vector>

#include "engine/screen_map.h"

namespace eng {

struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;  // the inside of the window, without its frame
    bool centred = true;             // x and y unset: the window opens in the middle of the screen
    bool full_screen = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The window manager's frame around the inside of a window.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Of the proportions max_w : max_h, at most that large, at least one step of the proportions.
WindowPlace fit_window(const PixelRect& usable, const Borders& borders, int max_w, int max_h);

// Whether the window's inside overlaps any of the displays enough to be taken hold of.
bool on_a_display(const WindowPlace& place, const std::vector<PixelRect>& displays);

}  // namespace eng
