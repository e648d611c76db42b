// The hero's 45 eyes and the shop's padlock, one strip. Each eye is a row in a table of
// traits, chosen so that no two share iris, pupil and extras: players pick a skin at a glance.
#include <cmath>
#include <vector>

#include "makers.h"

namespace ag {

namespace {

// centre is half of this, and brows, shades and padlock use literal coordinates in the same 72 px
// frame, so changing the size means moving them too.
constexpr int eye_size = 72;
constexpr Vec centre{36, 36};
constexpr double sclera_radius = 25;
constexpr double cyclops_radius = 31;

const Rgba ink = rgb(30, 16, 38);  // outlines, pupils, brows
const Rgba pupil_ink = rgb(18, 10, 24);

enum class Outline { round, almond, square, cyclops };
enum class Iris { plain, spokes, rings, split, speckle, flower, fade, rainbow, button };
enum class Pupil {
    round,
    dot,
    big,
    slit,
    bar,
    star,
    heart,
    cross,
    spiral,
    ring,
    two,
    diamond,
    crescent,
    square
};
enum class Lid { open, sleepy, angry, sad, squint };
enum class Brow { none, level, angry, sad, raised };

// A row needs just its two colours; the defaults then give an open, round eye with a plain iris.
// Designated initialisers must follow the order of declaration, so moving a field here means
// reordering the table's rows.
struct Look {
    Rgba iris, accent;
    Iris pattern = Iris::plain;
    Pupil pupil = Pupil::round;
    Outline outline = Outline::round;
    Lid lid = Lid::open;
    Brow brow = Brow::none;
    bool lashes = false, monocle = false, shades = false, bloodshot = false, sparkle = false;
    Rgba pupil_colour = pupil_ink;
};

const Rgba blue = rgb(70, 150, 235), green = rgb(80, 190, 110), brown = rgb(150, 95, 50),
           amber = rgb(235, 165, 40), violet = rgb(150, 90, 220), red = rgb(220, 60, 70),
           teal = rgb(40, 190, 190), pink = rgb(240, 110, 170), slate = rgb(130, 145, 165),
           gold = rgb(245, 200, 60), lime = rgb(170, 220, 60), navy = rgb(50, 70, 160),
           orange = rgb(245, 120, 40), ice = rgb(170, 220, 245), magenta = rgb(200, 50, 160),
           coal = rgb(55, 45, 65);

// A row's position is its frame number in the strip, so inserting or reordering rows changes which
// eye a given frame shows. New looks belong at the end, though even they push the padlock one
// frame further.
std::vector<Look> looks() {
    using I = Iris;
    using P = Pupil;
    using O = Outline;
    using L = Lid;
    using B = Brow;
    return {
        {.iris = blue, .accent = ice},  // the default eye
        {.iris = green, .accent = lime, .pattern = I::spokes},
        {.iris = brown, .accent = amber, .pattern = I::rings},
        {.iris = amber, .accent = gold, .pupil = P::slit, .outline = O::almond},
        {.iris = violet, .accent = pink, .pupil = P::star},
        {.iris = pink, .accent = red, .pupil = P::heart, .pupil_colour = rgb(120, 20, 55)},
        {.iris = teal, .accent = ice, .pattern = I::spokes, .pupil = P::cross},
        {.iris = violet, .accent = magenta, .pupil = P::spiral},
        {.iris = gold, .accent = orange, .pattern = I::rings, .pupil = P::ring},
        {.iris = slate, .accent = blue, .pupil = P::two},
        {.iris = blue, .accent = navy, .lid = L::sleepy},
        {.iris = red, .accent = orange, .pattern = I::spokes, .lid = L::angry, .brow = B::angry},
        {.iris = green, .accent = lime, .pattern = I::speckle, .lashes = true},
        {.iris = brown, .accent = amber, .monocle = true},
        {.iris = ice, .accent = blue, .pattern = I::rings, .outline = O::cyclops},
        {.iris = lime, .accent = green, .pupil = P::slit, .outline = O::almond, .lid = L::angry},
        {.iris = blue, .accent = green, .pattern = I::split},
        {.iris = orange, .accent = gold, .pattern = I::flower, .pupil = P::diamond},
        {.iris = navy, .accent = ice, .pattern = I::speckle, .pupil = P::star},
        {.iris = teal, .accent = ice, .pupil = P::square, .outline = O::square},
        {.iris = pink, .accent = violet, .lashes = true, .sparkle = true},
        {.iris = amber, .accent = brown, .pupil = P::bar},
        {.iris = magenta, .accent = pink, .pattern = I::rings, .pupil = P::crescent},
        {.iris = slate, .accent = ice, .pupil = P::dot, .brow = B::raised},
        {.iris = green, .accent = teal, .lid = L::sad, .brow = B::sad},
        {.iris = red, .accent = gold, .pattern = I::rings, .pupil = P::slit, .outline = O::almond},
        {.iris = violet, .accent = pink, .lid = L::sleepy, .lashes = true},
        {.iris = blue, .accent = ice, .pattern = I::flower, .shades = true},
        {.iris = gold, .accent = orange, .pattern = I::spokes, .pupil = P::star, .sparkle = true},
        {.iris = coal, .accent = slate, .pattern = I::button, .pupil = P::big},
        {.iris = orange, .accent = red, .pattern = I::fade, .pupil = P::heart},
        {.iris = teal, .accent = lime, .pattern = I::split, .pupil = P::two},
        {.iris = navy, .accent = blue, .pupil = P::ring, .monocle = true},
        {.iris = brown, .accent = amber, .pattern = I::speckle, .lid = L::squint},
        {.iris = pink, .accent = violet, .pattern = I::fade, .pupil = P::spiral},
        {.iris = lime, .accent = green, .pupil = P::cross, .outline = O::square},
        {.iris = ice, .accent = blue, .lid = L::sleepy, .bloodshot = true},
        {.iris = red,
         .accent = gold,
         .pattern = I::flower,
         .pupil = P::star,
         .lid = L::angry,
         .brow = B::angry},
        {.iris = green, .accent = teal, .pattern = I::rings, .pupil = P::diamond, .outline = O::almond},
        {.iris = violet, .accent = ice, .pattern = I::speckle, .pupil = P::two, .outline = O::cyclops},
        {.iris = amber, .accent = gold, .pattern = I::spokes, .pupil = P::bar, .lid = L::squint},
        {.iris = blue, .accent = violet, .pattern = I::fade, .pupil = P::crescent, .lashes = true},
        {.iris = magenta, .accent = violet, .pattern = I::rings, .brow = B::level, .bloodshot = true},
        {.iris = orange, .accent = gold, .pupil = P::ring, .brow = B::level, .lashes = true},
        {.iris = gold, .accent = white(), .pattern = I::rainbow, .pupil = P::star, .sparkle = true},
    };
}

// Mixes towards white of the same alpha, so the opacity does not change; darker does likewise with
// black.
Rgba lighter(Rgba c, double t) { return mix(c, white(c.a), t); }
Rgba darker(Rgba c, double t) { return mix(c, rgb(0, 0, 0, c.a), t); }

// Pattern, highlights and several pupils scale from this radius. The almond gets a smaller one
// because its opening reaches just 17 px above and below the centre.
double iris_radius(const Look& l) {
    if (l.outline == Outline::cyclops) return 19;
    if (l.outline == Outline::almond) return 13;
    return 14.5;
}

Shape outline_shape(Outline o) {
    switch (o) {
        case Outline::almond: {
            // Two overlapping circles: wide and pointed at the corners, like a cat's eye.
            constexpr double r = 31.6, offset = 14.6;
            // The circles are made 2 px smaller and then grown by 2, which puts the edge back at
            // r: 31.6 - 14.6 = 17 px above and below the centre, with the corners about 28 px to
            // either side.
            return rounded(
                intersect(circle(centre + Vec{0, offset}, r - 2), circle(centre - Vec{0, offset}, r - 2)), 2);
        }
        case Outline::square: return rounded_rect(centre, {23, 23}, 8);
        case Outline::cyclops: return circle(centre, cyclops_radius);
        case Outline::round: break;
    }
    return circle(centre, sclera_radius);
}

// What the lids leave open of the eye's outline.
Shape aperture(const Look& l) {
    Shape s = outline_shape(l.outline);
    switch (l.lid) {
        // The outward side is up, so what remains is the part below y = 32; the lid hides
        // everything from 4 px above the centre upwards.
        case Lid::sleepy: return intersect(std::move(s), half_plane(centre + Vec{0, -4}, {0, -1}));
        case Lid::angry: return intersect(std::move(s), half_plane(centre + Vec{0, -8}, {-0.45, -1}));
        case Lid::sad: return intersect(std::move(s), half_plane(centre + Vec{0, -8}, {0.45, -1}));
        // Here the lower lid rises instead: only what lies above y = 48 remains.
        case Lid::squint: return intersect(std::move(s), half_plane(centre + Vec{0, 12}, {0, 1}));
        case Lid::open: break;
    }
    return s;
}

// Draws every shape clipped to the open part of the eye.
struct ClippedCanvas {
    Canvas& c;
    Shape clip;
    void fill(Shape s, const Paint& p, double opacity = 1) const {
        c.fill(intersect(std::move(s), clip), p, opacity);
    }
    void fill(Shape s, Rgba colour, double opacity = 1) const { fill(std::move(s), solid(colour), opacity); }
};

// A pie slice: the centre, then nine points along the rim. The rim is made of chords that dip
// slightly inside the radius, so a caller wanting a true circular edge passes a larger radius and
// intersects with a disc.
Shape wedge(Vec at, double radius, double from, double to) {
    std::vector<Vec> points{at};
    constexpr int steps = 8;
    for (int i = 0; i <= steps; ++i) points.push_back(at + polar(radius, from + (to - from) * i / steps));
    return polygon(std::move(points));
}

void draw_bloodshot(const ClippedCanvas& eye) {
    const Rgba vein = rgb(225, 70, 80);
    for (int i = 0; i < 5; ++i) {
        const double a = 0.5 + i * 1.27;
        // Veins start at radius 27, beyond the round eye's 25, and the clip trims them at the
        // edge. They end at 16, just short of that eye's 14.5 px iris.
        const Vec start = centre + polar(27, a);
        const Vec bend = centre + polar(21, a + 0.12);
        const Vec end = centre + polar(16, a - 0.05);
        eye.fill(polyline({start, bend, end}, 0.6), vein, 0.7);
    }
}

void draw_iris(const ClippedCanvas& eye, const Look& l) {
    const double r = iris_radius(l);
    const Shape disc = circle(centre, r);
    // The light centre sits up and to the left, in line with the main highlight. With r = 14.5 the
    // gradient ends at 18.85 px, while the far rim is 19.5 px away, so the darkest tone is reached
    // just before the lower right edge.
    eye.fill(disc, radial(centre + Vec{-3, -4}, r * 1.3, lighter(l.iris, 0.35), darker(l.iris, 0.25)));
    switch (l.pattern) {
        case Iris::spokes:
            for (int i = 0; i < 14; ++i) {
                const double a = i * 2 * pi / 14;
                // Spokes begin at 0.45 r, the radius of the default round pupil, so they seem to
                // grow out from under it.
                eye.fill(capsule(centre + polar(r * 0.45, a), centre + polar(r * 0.88, a), 0.7),
                         lighter(l.accent, 0.2), 0.55);
            }
            break;
        case Iris::rings: eye.fill(ring(centre, r * 0.66, 2.2), l.accent, 0.8); break;
        case Iris::split:
            // Outward is left, so the accent fills the right half; its light centre is mirrored to
            // match.
            eye.fill(intersect(disc, half_plane(centre, {-1, 0})),
                     radial(centre + Vec{3, -4}, r * 1.3, lighter(l.accent, 0.35), darker(l.accent, 0.25)));
            break;
        case Iris::speckle:
            for (int i = 0; i < 9; ++i) {
                const double a = i * 2.39996;  // golden angle: an even, unpatterned scatter
                // (i * 7) % 5 steps through 0, 2, 4, 1, 3, so neighbouring dots land at different
                // depths, between 0.5 r and 0.9 r.
                const double d = r * (0.5 + 0.4 * ((i * 7) % 5) / 4.0);
                eye.fill(circle(centre + polar(d, a), 1.3), lighter(l.accent, 0.3), 0.9);
            }
            break;
        case Iris::flower:
            for (int i = 0; i < 6; ++i) {
                const double a = i * pi / 3;
                // Each petal is drawn to the right of the centre, spanning 0.24 r to 0.92 r, and
                // then swung round the centre in steps of 60 degrees.
                eye.fill(rotated(ellipse(centre + Vec{r * 0.58, 0}, {r * 0.34, r * 0.18}), centre, a),
                         l.accent, 0.8);
            }
            break;
        case Iris::fade:
            // Starts from transparent white, so the iris colour shows through at the top and the
            // accent takes over towards the bottom.
            eye.fill(disc, linear(centre - Vec{0, r}, white(0), centre + Vec{0, r}, l.accent));
            break;
        case Iris::rainbow: {
            const Rgba hues[] = {red, orange, gold, lime, teal, blue, violet};
            // Seven equal slices, clockwise from the top. They extend 2 px past the iris so that
            // the disc, not the slice, shapes the outer edge.
            for (int i = 0; i < 7; ++i)
                eye.fill(intersect(disc, wedge(centre, r + 2, i * 2 * pi / 7 - pi / 2,
                                               (i + 1) * 2 * pi / 7 - pi / 2)),
                         hues[i]);
            // The slices are flat and hide the shaded disc beneath, so this darkens the rim by up
            // to a quarter to bring back some depth.
            eye.fill(disc, radial(centre, r, white(0), grey(0, 0.25)));
            break;
        }
        case Iris::button:
        case Iris::plain: break;
    }
    // Drawn after the pattern so that it covers the pattern's outer ends. Centred 0.8 px inside r
    // and 1.6 px thick, it ends exactly at the iris edge.
    eye.fill(ring(centre, r - 0.8, 1.6), darker(l.iris, 0.45), 0.8);
}

std::vector<Vec> spiral_points(double turns, double outer) {
    std::vector<Vec> points;
    constexpr int steps = 80;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        points.push_back(centre + polar(1 + (outer - 1) * t, t * turns * 2 * pi));
    }
    return points;
}

Shape pupil_shape(const Look& l) {
    const double r = iris_radius(l);
    const Vec c = centre;
    switch (l.pupil) {
        case Pupil::dot: return circle(c, 3);
        case Pupil::big: return circle(c, r * 0.68);
        // Ends 1.5 px short of the iris edge at top and bottom, about the thickness of the dark
        // rim.
        case Pupil::slit: return ellipse(c, {2.6, r - 1.5});
        // The corner equals the half height, which makes the ends fully round.
        case Pupil::bar: return rounded_rect(c, {r - 3, 2.6}, 2.6);
        case Pupil::star: return rounded(star(c, r * 0.62, r * 0.28, 5, -pi / 2), 0.8);
        case Pupil::heart:
            // Two discs form the lobes and a triangle the point; the final half pixel of growth
            // softens the outline.
            return rounded(unite(unite(circle(c + Vec{-3.2, -1.8}, 3.6), circle(c + Vec{3.2, -1.8}, 3.6)),
                                 polygon({c + Vec{-6.5, -0.6}, c + Vec{6.5, -0.6}, c + Vec{0, 7}})),
                           0.5);
        case Pupil::cross:
            return unite(capsule(c - Vec{6, 0}, c + Vec{6, 0}, 2.2),
                         capsule(c - Vec{0, 6}, c + Vec{0, 6}, 2.2));
        case Pupil::spiral: return polyline(spiral_points(2.5, r - 2.5), 1.3);
        case Pupil::ring: return unite(ring(c, 6, 2.6), circle(c, 1.6));
        case Pupil::two: return unite(circle(c - Vec{4.3, 0}, 3.4), circle(c + Vec{4.3, 0}, 3.4));
        case Pupil::diamond:
            return rounded(polygon({c + Vec{0, -8}, c + Vec{6, 0}, c + Vec{0, 8}, c + Vec{-6, 0}}), 0.6);
        // The bite lies 4.3 px up and to the right with radius 6. It reaches 10.3 px from the
        // centre, past the disc's 7.5, so the crescent is open on that side and 5.8 px thick on
        // the other.
        case Pupil::crescent: return subtract(circle(c, 7.5), circle(c + Vec{3.5, -2.5}, 6));
        case Pupil::square: return rounded_rect(c, {5.5, 5.5}, 1.2);
        case Pupil::round: break;
    }
    // Reached by Pupil::round, which leaves the switch by break.
    return circle(c, r * 0.45);
}

// Must follow the pupil, because the highlights may overlap it.
void draw_shine(const ClippedCanvas& eye, const Look& l) {
    const double r = iris_radius(l);
    eye.fill(circle(centre + Vec{-r * 0.38, -r * 0.42}, r * 0.24), white(0.95));
    eye.fill(circle(centre + Vec{r * 0.36, r * 0.34}, r * 0.11), white(0.8));
    if (l.sparkle) {
        eye.fill(star(centre + Vec{r * 0.45, -r * 0.5}, 4.5, 1.2, 4, 0), white());
        eye.fill(star(centre + Vec{-r * 0.5, r * 0.45}, 3, 0.8, 4, 0), white(0.9));
    }
}

// Lashes stand along the top edge of whatever the lids leave open, pointing away from it.
void draw_lashes(Canvas& c, const Shape& open) {
    constexpr double step = 0.25, probe = 0.5;
    for (const double dx : {-15.0, -7.5, 0.0, 7.5, 15.0}) {
        // Drops down the column from the top of the frame in quarter pixels until it meets the
        // opening, so the lash follows whatever outline and lid are in use. The height test ends
        // the walk if the column misses the opening.
        Vec root{centre.x + dx, 0};
        while (root.y < eye_size && open.distance(root) > 0) root.y += step;
        // The difference in distance across one pixel, taken both ways, points straight out of the
        // shape.
        const Vec slope{open.distance(root + Vec{probe, 0}) - open.distance(root - Vec{probe, 0}),
                        open.distance(root + Vec{0, probe}) - open.distance(root - Vec{0, probe})};
        // Scaled to unit length, then tilted sideways by up to 0.375 for the outer lashes so that
        // they fan out. The next line divides by the new length, which keeps all five at 6 px.
        const Vec out = slope * (1 / length(slope)) + Vec{dx / 40, 0};
        c.fill(capsule(root, root + out * (6 / length(out)), 1.3), ink);
    }
}

void draw_brow(Canvas& c, Brow b) {
    std::vector<Vec> line;
    switch (b) {
        case Brow::level: line = {{19, 9}, {36, 5}, {53, 9}}; break;
        case Brow::angry: line = {{17, 4}, {36, 9}, {53, 16}}; break;
        case Brow::sad: line = {{19, 16}, {36, 9}, {55, 5}}; break;
        case Brow::raised: line = {{20, 6}, {36, 2.5}, {52, 6}}; break;
        // Must return here: polyline reads its first point, and line would be empty.
        case Brow::none: return;
    }
    c.fill(polyline(std::move(line), 2.6), ink);
}

void draw_monocle(Canvas& c) {
    const Rgba brass = rgb(235, 190, 70);
    // 0.75 radians is down and to the right. The chain is drawn before the ring, so the ring
    // covers the top of the first link.
    const Vec hang = centre + polar(sclera_radius + 5, 0.75);
    for (int i = 0; i < 6; ++i) {
        // Links are about 4.3 px apart with radius 1.5, which leaves gaps between them; those
        // beyond the bottom of the frame are cut off by fill.
        const Vec link = hang + Vec{1.5 * i, 4.0 * i};
        c.fill(circle(link, 1.5), darker(brass, 0.2));
    }
    // The band runs from 27.25 to 31.75 px. The inked rim of a round eye ends at 27.5, so the two
    // overlap slightly and no gap shows.
    c.fill(ring(centre, sclera_radius + 4.5, 4.5),
           radial(centre + Vec{-10, -12}, 40, lighter(brass, 0.5), darker(brass, 0.3)));
    c.fill(arc(centre, sclera_radius + 4.5, -2.6, -1.9, 1.2), white(0.8));
}

void draw_shades(const ClippedCanvas& eye) {
    // Keeps what lies above y = 41. The lens colours are opaque, so they hide the iris, pupil and
    // highlights there, and the eye shows below the bar drawn along that line.
    const Shape lens = half_plane(centre + Vec{0, 5}, {0, 1});
    eye.fill(intersect(lens, circle(centre, 40)), linear({0, 10}, rgb(40, 30, 55), {0, 41}, rgb(20, 14, 30)));
    eye.fill(capsule(centre + Vec{-14, -8}, centre + Vec{-6, -16}, 1.6), white(0.55));
    eye.fill(capsule(centre + Vec{-8, -4}, centre + Vec{-2, -10}, 1.0), white(0.4));
    eye.fill(capsule(centre + Vec{-30, 5}, centre + Vec{30, 5}, 1.4), ink);
}

// Paints from back to front, so the order of calls decides what covers what. Parts that belong
// inside the eye go through the clipped canvas; lashes, brow and monocle go straight to c because
// they extend beyond the opening. The shadow is the strip of the opening that a copy moved 4 px
// down does not cover.
void draw_eye(Canvas& c, const Look& l) {
    const Shape open = aperture(l);
    const ClippedCanvas eye{c, open};
    // Filled 2.5 px larger than the opening; the white laid over it next leaves just that margin
    // visible as the rim.
    c.fill(rounded(open, 2.5), ink);  // the rim, and the lid's edge where one covers the eye
    c.fill(open, radial(centre + Vec{-6, -8}, 36, white(), grey(0.82)));
    if (l.bloodshot) draw_bloodshot(eye);
    draw_iris(eye, l);
    eye.fill(pupil_shape(l), l.pupil_colour);
    draw_shine(eye, l);
    // A soft shadow under the upper edge gives the eyeball depth.
    eye.fill(subtract(open, moved(open, {0, 4})), grey(0.15), 0.18);
    if (l.shades) draw_shades(eye);
    if (l.lashes) draw_lashes(c, open);
    draw_brow(c, l.brow);
    if (l.monocle) draw_monocle(c);
}

void draw_padlock(Canvas& c) {
    // Raised above the middle, so the price the shop prints below the centre stays clear of it.
    const Vec body{36, 38};
    const Rgba metal_top = grey(0.97), metal_bottom = grey(0.78);
    // With y pointing down, pi to 2 pi is the upper half of the circle. Its ends at x = 26 and x =
    // 46 are where the two legs begin.
    c.fill(arc({36, 25}, 10, pi, 2 * pi, 10), ink);
    c.fill(unite(capsule({26, 25}, {26, 32}, 5), capsule({46, 25}, {46, 32}, 5)), ink);
    // The same path at half the thickness, which leaves 2.5 px of ink on each side.
    c.fill(arc({36, 25}, 10, pi, 2 * pi, 5), grey(0.85));
    c.fill(unite(capsule({26, 25}, {26, 32}, 2.5), capsule({46, 25}, {46, 32}, 2.5)), grey(0.85));
    // Drawn after the shackle so that it hides the lower ends of the legs: the body starts at y =
    // 24, and they reach down to 37.
    c.fill(rounded_rect(body, {18, 14}, 6), ink);
    c.fill(rounded_rect(body, {15.5, 11.5}, 4.5),
           linear(body - Vec{0, 12}, metal_top, body + Vec{0, 12}, metal_bottom));
    c.fill(unite(circle(body + Vec{0, -2}, 3.4), capsule(body + Vec{0, -2}, body + Vec{0, 5}, 1.6)), ink);
}

}  // namespace

void make_eyes(Output& out) {
    const std::vector<Look> eyes = looks();
    const int frames = static_cast<int>(eyes.size()) + 1;  // the padlock comes last
    // Frames 0 to 44 index the table directly and frame 45 is the padlock. The callback refers to
    // the local table, so it must not be called once make_eyes has returned.
    out.sprite("s_skin_eye", frames, eye_size, eye_size, centre, [&](Canvas& c, int frame) {
        if (frame < static_cast<int>(eyes.size()))
            draw_eye(c, eyes[static_cast<std::size_t>(frame)]);
        else
            draw_padlock(c);
    });
}

}  // namespace ag
