// The raised candy look the menu buttons and the tutorial's signs share: a face over a rim
// that shows most at the bottom, lit from above, with a gloss and a soft shadow below.
#pragma once
#include "canvas.h"

namespace ag {

struct Palette {
    Rgba light, face, rim;
};

// Centred on a point, k = 1 filling the face of a 128-pixel badge (see glyphs.h).
using Sign = Shape (*)(Vec, double);

// The colour every raised piece casts its shadow in.
inline const Rgba shadow_ink = rgb(14, 0, 22);

void drop_shadow(Canvas& c, const Shape& s, double drop, int softness);
void raised(Canvas& c, const Shape& rim, const Shape& face, const Shape& gloss, Box area, const Palette& p);
// White over a shadow in the rim's colour, so it reads on the face.
void white_sign(Canvas& c, const Shape& sign, double k, Rgba under);
// A round badge filling the canvas, with the sign on its face.
void badge(Canvas& c, const Palette& p, Sign sign);

}  // namespace ag
