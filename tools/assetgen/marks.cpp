// The shape marks that tell the four block colours apart without their colour: a circle, a
// triangle, a square and a diamond, one frame each. White, so the game inks them; of about
// the same area, so none shouts louder than the others.
#include <cmath>

#include "makers.h"

namespace ag {

namespace {

constexpr Vec centre{32, 32};
constexpr double edge_round = 2;

void mark(Canvas& c, int frame) {
    switch (frame) {
        case 0: c.fill(circle(centre, 19), white()); break;
        case 1: {
            // Centred on its centroid, so it sits in the middle of what it marks.
            constexpr double side = 46, height = side * 0.8660254037844386;
            const Shape triangle = polygon({{centre.x, centre.y - height * 2 / 3},
                                            {centre.x + side / 2, centre.y + height / 3},
                                            {centre.x - side / 2, centre.y + height / 3}});
            c.fill(rounded(triangle, edge_round), white());
            break;
        }
        case 2: c.fill(rounded_rect(centre, {17, 17}, 3), white()); break;
        default:
            c.fill(rounded(polygon({{centre.x, centre.y - 23},
                                    {centre.x + 23, centre.y},
                                    {centre.x, centre.y + 23},
                                    {centre.x - 23, centre.y}}),
                           edge_round),
                   white());
            break;
    }
}

}  // namespace

void make_marks(Output& out) { out.sprite("s_colour_mark", 4, 64, 64, centre, mark); }

}  // namespace ag
