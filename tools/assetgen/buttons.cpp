// The menu buttons: round candy badges with a white sign, the reward pill, the maker's mark and
// the two quiet corner buttons. They are shown untinted at half size, over the shaft or over
// the dark overlay, so the faces are mid-tones and each sign is white over a shadow in its
// rim's colour. A button is hit anywhere in its picture around its origin, so every origin
// is the picture's centre.
#include "badge.h"
#include "glyphs.h"
#include "makers.h"

namespace ag {

namespace {

// Warm for the buttons that start play, teal for going places, violet for the social ones.
const Palette warm{rgb(255, 206, 86), rgb(248, 136, 44), rgb(188, 72, 34)};
const Palette teal{rgb(100, 224, 206), rgb(30, 162, 174), rgb(14, 98, 122)};
const Palette violet{rgb(200, 150, 255), rgb(134, 86, 226), rgb(76, 42, 150)};
const Palette gold{rgb(255, 244, 130), rgb(250, 214, 52), rgb(206, 140, 22)};

constexpr int main_size = 144, row_size = 128, sub_size = 80, corner_size = 64;
constexpr int award_w = 384, award_h = 112, company_w = 160, company_h = 80;

// The game sets "+50" on the pill's left, 116 picture pixels left of its centre; a coin and
// the film sign fill the middle and the right.
void award(Canvas& c) {
    constexpr Vec centre{award_w / 2.0, award_h / 2.0 - 2};
    constexpr Vec half{186, 44};
    const Shape pill = rounded_rect(centre, half, half.y);
    drop_shadow(c, pill, 4, 2);
    raised(c, pill, rounded_rect(centre - Vec{0, 3}, half - Vec{6, 7}, half.y - 7),
           rounded_rect(centre - Vec{0, 18}, {half.x - 30, 14}, 14),
           {0, centre.y - half.y, 0, centre.y + half.y}, gold);

    const Vec coin = centre + Vec{0, -2};
    const Rgba coin_edge = rgb(226, 128, 20), coin_face = rgb(255, 186, 40);
    c.fill(circle(coin + Vec{0, 3}, 25), gold.rim, 0.7);
    c.fill(circle(coin, 25), linear(coin - Vec{0, 25}, rgb(255, 226, 110), coin + Vec{0, 25}, coin_edge));
    c.fill(circle(coin, 19), linear(coin - Vec{0, 19}, coin_edge, coin + Vec{0, 19}, coin_face));
    c.fill(circle(coin, 17), radial(coin - Vec{5, 6}, 26, rgb(255, 224, 96), coin_face));
    c.fill(rounded(star(coin, 10.5, 4.5, 5, -pi / 2), 1), coin_edge);
    c.fill(arc(coin, 21.5, -2.6, -1.9, 2.4), white(0.8));

    const Vec film = centre + Vec{126, -1};
    c.fill(circle(film + Vec{0, 3}, 36), gold.rim, 0.7);
    c.fill(circle(film, 36), linear(film - Vec{0, 36}, violet.light, film + Vec{0, 36}, violet.rim));
    c.fill(circle(film - Vec{0, 2}, 32),
           linear(film - Vec{0, 34}, violet.face, film + Vec{0, 30}, violet.rim));
    white_sign(c, glyph::clapper(film - Vec{0, 2}, 0.72), 0.6, violet.rim);
}

// The maker's mark: a V of two strokes, one bold and one fine, in a ring, between two rules.
void company(Canvas& c) {
    constexpr Vec centre{company_w / 2.0, company_h / 2.0};
    const Rgba yellow = rgb(249, 236, 49), light = rgb(232, 228, 214);
    for (const double side : {-1.0, 1.0}) {
        const Vec inner = centre + Vec{side * 44, 0}, outer = centre + Vec{side * 70, 0};
        c.fill(capsule(inner, outer - Vec{side * 8, 0}, 1.6), light, 0.7);
        c.fill(
            rounded(polygon({outer + Vec{0, -5}, outer + Vec{5, 0}, outer + Vec{0, 5}, outer + Vec{-5, 0}}),
                    0.8),
            yellow);
    }
    c.fill(circle(centre, 34), grey(0, 0.25));
    c.fill(ring(centre, 33, 4), light);
    const Vec tip = centre + Vec{0, 18};
    c.fill(rounded(polygon({centre + Vec{-20, -17}, centre + Vec{-9, -17}, tip + Vec{2.5, -7}, tip}), 1.2),
           yellow);
    c.fill(capsule(tip + Vec{1, -1}, centre + Vec{17, -16}, 3.4), light);
    c.fill(circle(centre + Vec{19, -19}, 3.4), yellow);
}

// Small and quiet: a soft dark disc with a light ring, so the sign reads over anything.
void corner(Canvas& c, Sign sign) {
    constexpr Vec centre{corner_size / 2.0, corner_size / 2.0};
    c.fill(circle(centre, 28), grey(0.05, 0.4));
    c.fill(ring(centre, 27, 3), white(0.55));
    c.fill(moved(sign(centre, 1), {0, 1.5}), grey(0, 0.35));
    c.fill(sign(centre, 1), white());
}

void round_button(Output& out, const char* name, int size, const Palette& p, Sign sign) {
    out.sprite(name, size, size, {size / 2.0, size / 2.0}, [&](Canvas& c) { badge(c, p, sign); });
}

}  // namespace

void make_buttons(Output& out) {
    round_button(out, "s_button_restart", main_size, warm, glyph::restart);
    round_button(out, "s_button_play", main_size, warm, glyph::play);
    round_button(out, "s_button_home", row_size, teal, glyph::home);
    round_button(out, "s_button_book", row_size, teal, glyph::book);
    round_button(out, "s_button_daily", row_size, warm, glyph::calendar);
    round_button(out, "s_button_settings", row_size, teal, glyph::gear);
    round_button(out, "s_button_shop", row_size, teal, glyph::cart);
    round_button(out, "s_button_board", row_size, teal, glyph::trophy);
    round_button(out, "s_button_achievement", sub_size, violet, glyph::star);
    round_button(out, "s_button_leader", sub_size, violet, glyph::podium);
    round_button(out, "s_button_share", row_size, violet, glyph::share);
    round_button(out, "s_button_like", row_size, violet, glyph::heart);
    out.sprite("s_button_award", award_w, award_h, {award_w / 2.0, award_h / 2.0}, award);
    out.sprite("s_button_company", company_w, company_h, {company_w / 2.0, company_h / 2.0}, company);
    out.sprite("s_button_fast_menu", corner_size, corner_size, {corner_size / 2.0, corner_size / 2.0},
               [](Canvas& c) { corner(c, glyph::pause); });
    out.sprite("s_button_fast_back", corner_size, corner_size, {corner_size / 2.0, corner_size / 2.0},
               [](Canvas& c) { corner(c, glyph::back); });
}

}  // namespace ag
