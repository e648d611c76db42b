// The white signs on the menu buttons. Each is drawn around a centre at a size k, where k = 1
// fills the face of a 128-pixel badge; the same sign then serves a smaller badge.
#pragma once
#include "canvas.h"

namespace ag::glyph {

Shape play(Vec c, double k);
Shape restart(Vec c, double k);
Shape home(Vec c, double k);
Shape book(Vec c, double k);
Shape calendar(Vec c, double k);
Shape gear(Vec c, double k);
Shape cart(Vec c, double k);
Shape trophy(Vec c, double k);
Shape star(Vec c, double k);
Shape podium(Vec c, double k);
Shape share(Vec c, double k);
Shape heart(Vec c, double k);
Shape clapper(Vec c, double k);
Shape pause(Vec c, double k);
Shape back(Vec c, double k);
Shape check(Vec c, double k);
Shape cross(Vec c, double k);

}  // namespace ag::glyph
