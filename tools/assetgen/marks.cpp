// The shape marks that tell the four block colours apart without their colour: a circle, a
// triangle, a square and a diamond, one frame each, of about the same area, so none shouts
// louder than the others. They come inked already, pressed into the colour rather than
// painted over it (a dark ink, half seen through), so the game draws them untinted at full
// opacity, which a software renderer blends many times faster.
#include <cmath>

#include "makers.h"

namespace ag {

namespace {

constexpr Vec centre{32, 32};
constexpr double edge_round = 2;
const Rgba ink = rgb(36, 12, 40, 0.55);

void mark(Canvas& c, int frame) {
    switch (frame) {
        case 0: c.fill(circle(centre, 19), ink); break;
        case 1: {
            // Centred on its centroid, so it sits in the middle of what it marks.
            constexpr double side = 46, height = side * 0.8660254037844386;
            const Shape triangle = polygon({{centre.x, centre.y - height * 2 / 3},
                                            {centre.x + side / 2, centre.y + height / 3},
                                            {centre.x - side / 2, centre.y + height / 3}});
            c.fill(rounded(triangle, edge_round), ink);
            break;
        }
        case 2: c.fill(rounded_rect(centre, {17, 17}, 3), ink); break;
        default:
            c.fill(rounded(polygon({{centre.x, centre.y - 23},
                                    {centre.x + 23, centre.y},
                                    {centre.x, centre.y + 23},
                                    {centre.x - 23, centre.y}}),
                           edge_round),
                   ink);
            break;
    }
}

}  // namespace

void make_marks(Output& out) { out.sprite("s_colour_mark", 4, 64, 64, centre, mark); }

}  // namespace ag
