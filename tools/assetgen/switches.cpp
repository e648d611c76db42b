// The tracks of the four sliding switches. The game draws a track at half size and its knob
// (or, on the mode switch, the tap ends) 98 view pixels either side of the centre, so the
// track's round ends are centred 196 picture pixels out; the label goes in the plain middle.
#include "makers.h"

namespace ag {

namespace {

constexpr int track_w = 512, track_h = 112;
constexpr Vec centre{track_w / 2.0, track_h / 2.0};
constexpr double end_offset = 196;   // 98 view pixels at the half size the game draws
constexpr double track_radius = 50;  // the knob's 44 with a little room around it

Shape track_shape(double radius) {
    return capsule(centre - Vec{end_offset, 0}, centre + Vec{end_offset, 0}, radius);
}

// A groove pressed into the screen: dark, shaded under its top edge, lit along its bottom lip.
void track(Canvas& c) {
    c.fill(track_shape(track_radius), rgb(14, 4, 22, 0.88));
    c.fill(intersect(track_shape(track_radius), moved(track_shape(track_radius - 3), {0, 5})),
           rgb(40, 16, 50));
    c.fill(outline(track_shape(track_radius - 1), 2.5),
           linear({0, centre.y - track_radius}, white(0.1), {0, centre.y + track_radius}, white(0.42)));
}

// The mode switch adds a small arrow square at each end: the places a player taps to turn it.
void mode_track(Canvas& c) {
    track(c);
    for (const double side : {-1.0, 1.0}) {
        const Vec end = centre + Vec{side * end_offset, 0};
        constexpr double half = 17;
        c.fill(rounded_rect(end + Vec{0, 2}, {half, half}, 7), grey(0, 0.35));
        c.fill(rounded_rect(end, {half, half}, 7),
               linear(end - Vec{0, half}, white(0.3), end + Vec{0, half}, white(0.14)));
        c.fill(polyline({end + Vec{-side * 3.5, -8}, end + Vec{side * 4.5, 0}, end + Vec{-side * 3.5, 8}},
                        3.2),
               white(0.92));
    }
}

}  // namespace

void make_switches(Output& out) {
    out.sprite("s_button_slider_music", track_w, track_h, centre, track);
    out.sprite("s_button_slider_sound", track_w, track_h, centre, track);
    out.sprite("s_button_slider_marks", track_w, track_h, centre, track);
    out.sprite("s_button_mode_slider", track_w, track_h, centre, mode_track);
}

}  // namespace ag
