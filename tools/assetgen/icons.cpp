// The program's icon, in every size the desktop's icon theme asks for (and the web page's
// favicon): the hero hanging from its rope in the dark shaft, drawn afresh at each size so
// that small icons stay crisp.
#include <string>

#include "makers.h"

namespace ag {

namespace {

constexpr int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

void icon(Canvas& c) {
    const double k = c.width() / 256.0;  // drawn on a 256 grid
    const auto at = [k](double x, double y) { return Vec{x * k, y * k}; };
    c.fill(rounded_rect(at(128, 128), at(120, 120), 44 * k),
           radial(at(96, 70), 230 * k, rgb(92, 40, 92), rgb(40, 14, 40)));
    // The block the hook is welded to, and the rope down to the hero.
    c.fill(rounded_rect(at(190, 52), at(34, 18), 7 * k), rgb(221, 160, 69));
    c.fill(capsule(at(180, 62), at(122, 142), 5 * k), white(0.9));
    c.fill(circle(at(180, 62), 9 * k), white());
    // The hero: a lit ball with one big eye looking up at its hook.
    c.fill(circle(at(112, 166), 64 * k), radial(at(90, 140), 110 * k, rgb(120, 205, 235), rgb(40, 120, 190)));
    c.fill(ellipse(at(88, 130), at(20, 11)), radial(at(88, 128), 22 * k, white(0.8), white(0)));
    c.fill(circle(at(120, 162), 30 * k), white());
    c.fill(circle(at(128, 152), 15 * k), rgb(30, 16, 38));
    c.fill(circle(at(133, 146), 5 * k), white(0.9));
}

}  // namespace

void make_icons(Output& out) {
    for (const int size : icon_sizes)
        out.picture("icons/vorlin-" + std::to_string(size) + ".png", size, size, icon);
}

}  // namespace ag
