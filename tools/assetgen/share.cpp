// Backgrounds of the picture a player shares: the best score goes in the middle, set by the
// game in yellow on (240, 180), so the middle is left calm and dark.
#include <string>

#include "makers.h"
#include "text.h"

namespace ag {

namespace {

constexpr int share_w = 480, share_h = 359;
constexpr Vec score_spot{240, 180};

// Turns the wanted middle into the mask's corner: a mask 100 by 40 placed at (240, 58) starts at
// (190, 38).
void place_text(Canvas& c, const Mask& m, Vec middle, const Paint& p, double opacity = 1) {
    c.fill(m, {middle.x - m.width / 2.0, middle.y - m.height / 2.0}, p, opacity);
}

void share_back(Canvas& c, const Fonts& fonts, const std::string& mode, bool rungs) {
    // Reaches one pixel past the picture on every side, so the shape's own edge stays out of
    // sight.
    c.fill(rounded_rect({share_w / 2.0, share_h / 2.0}, {share_w / 2.0 + 1, share_h / 2.0 + 1}, 0),
           radial(score_spot, 300, rgb(70, 30, 96), rgb(26, 10, 40)));
    // The shaft's walls and side decorations, as in play.
    for (const double x : {14.0, share_w - 14.0}) {
        c.fill(rounded_rect({x, share_h / 2.0}, {3, share_h / 2.0 + 1}, 0), white(0.9));
        // Gives three decorations a side, at y = 40, 150 and 260. The sign of dx puts them inside
        // the walls, at x = 36 and x = 444.
        for (double y = 40; y < share_h; y += 110) {
            const double dx = x < share_w / 2.0 ? 22 : -22;
            if (rungs)
                c.fill(capsule({x + dx - 8, y}, {x + dx + 8, y}, 2.5), white(0.35));
            else
                c.fill(polygon({{x + dx, y - 16}, {x + dx + 7, y}, {x + dx, y + 16}, {x + dx - 7, y}}),
                       white(0.35));
        }
    }
    // The panel spans x 90 to 390 and y 118 to 242; the captions are centred above and below it,
    // leaving the inside free for the score.
    c.fill(rounded_rect(score_spot, {150, 62}, 30), grey(0, 0.28));
    c.fill(outline(rounded_rect(score_spot, {150, 62}, 30), 2), rgb(249, 236, 49, 0.5));

    const Mask title = text_mask(fonts.title, 58, "VORLIN");
    // The blurred copy goes down first and 4 pixels lower, so it shows as a glow beneath the crisp
    // title.
    place_text(c, blur(title, 3), {score_spot.x, 62}, solid(rgb(255, 80, 150)), 0.9);
    place_text(c, title, {score_spot.x, 58}, solid(white()));
    place_text(c, text_mask(fonts.label, 22, "BEST SCORE"), {score_spot.x, 101}, solid(white(0.75)));
    place_text(c, text_mask(fonts.label, 30, mode), {score_spot.x, 285}, solid(white()));
    place_text(c, text_mask(fonts.label, 20, "Can you climb higher?"), {score_spot.x, 320},
               solid(white(0.6)));
}

}  // namespace

void make_share(Output& out, const Fonts& fonts) {
    // Capturing fonts by reference is enough, since sprite() runs the drawing before it returns.
    out.sprite("s_share_classic", share_w, share_h, {0, 0},
               [&](Canvas& c) { share_back(c, fonts, "Classic", false); });
    out.sprite("s_share_time", share_w, share_h, {0, 0},
               [&](Canvas& c) { share_back(c, fonts, "Time", true); });
}

}  // namespace ag
