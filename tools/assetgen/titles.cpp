// The title logo and the start badge, set in League Spartan Bold.
#include "makers.h"
#include "text.h"

namespace ag {

namespace {

// Thickens a mask by blurring it and then steepening the soft edge: cover of 0.3 or more becomes
// solid, 0.08 or less vanishes, and 0.19 lands at 0.5. Growth needs empty pixels around the shape,
// which padded supplies.
Mask grown(const Mask& m, int radius) {
    Mask out = blur(m, radius);
    for (float& v : out.cover) v = static_cast<float>(smoothstep(0.08, 0.3, v));
    return out;
}

// Places a mask centred on a point of a canvas of the given size.
Vec centred(const Mask& m, Vec on) { return {on.x - m.width / 2.0, on.y - m.height / 2.0}; }

// Text padded so its outline and shadow have room before it is drawn.
Mask padded(const Mask& m, int pad) {
    // A 100 by 50 mask with a pad of 16 becomes 132 by 82, and its pixel (0, 0) moves to (16, 16).
    Mask out{m.width + 2 * pad, m.height + 2 * pad, {}};
    out.cover.assign(static_cast<std::size_t>(out.width * out.height), 0.0f);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            out.cover[static_cast<std::size_t>((y + pad) * out.width + x + pad)] =
                m.cover[static_cast<std::size_t>(y * m.width + x)];
    return out;
}

// Layers go from back to front: blurred shadow, dark side 8 pixels down, coloured rim, then the
// letters. All share one position, so the grown and blurred masks must keep the size of the padded
// one to stay aligned.
void logo(Canvas& c, const Fonts& fonts) {
    constexpr Vec middle{300, 104};
    const Mask letters = padded(text_mask(fonts.title, 150, "VORLIN"), 16);
    const Vec at = centred(letters, middle);
    const Rgba pink = rgb(255, 80, 150), deep = rgb(120, 30, 110);
    c.fill(blur(grown(letters, 5), 6), at + Vec{0, 10}, solid(rgb(10, 0, 20)), 0.6);
    c.fill(grown(letters, 6), at + Vec{0, 8}, solid(deep));
    c.fill(grown(letters, 6), at, linear({0, 40}, pink, {0, 170}, rgb(255, 140, 70)));
    c.fill(letters, at, linear({0, 40}, white(), {0, 170}, rgb(255, 230, 245)));
}

// The darker copy 7 pixels lower shows as a lip under the badge, which spans y 16 to 124, the same
// range as its gradient. The inner outline is inset by 6 on every side, its radius reduced to
// match.
void lets_do(Canvas& c, const Fonts& fonts) {
    constexpr Vec middle{200, 70};
    const Shape badge = rounded_rect(middle, {186, 54}, 54);
    c.fill(rounded_rect(middle + Vec{0, 7}, {186, 54}, 54), rgb(120, 20, 80));
    c.fill(badge, linear({0, 16}, rgb(255, 120, 90), {0, 124}, rgb(240, 50, 120)));
    c.fill(intersect(badge, half_plane(middle + Vec{0, -8}, {0, 1})), white(0.14));
    c.fill(outline(rounded_rect(middle, {180, 48}, 48), 3), white(0.5));
    const Mask words = padded(text_mask(fonts.title, 64, "LET'S DO IT"), 8);
    const Vec at = centred(words, middle + Vec{0, 4});
    c.fill(blur(words, 2), at + Vec{0, 4}, solid(rgb(120, 20, 70)), 0.8);
    c.fill(words, at, solid(white()));
}

}  // namespace

// Both lambdas hold fonts by reference, so it must outlive any drawing.
void make_titles(Output& out, const Fonts& fonts) {
    out.sprite("s_MAIN_LOGO", 600, 200, {300, 100}, [&](Canvas& c) { logo(c, fonts); });
    out.sprite("s_eff_lets_do", 400, 140, {200, 70}, [&](Canvas& c) { lets_do(c, fonts); });
}

}  // namespace ag
