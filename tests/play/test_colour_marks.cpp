// The four block colours stay apart for players who see colour poorly: a busy frame of the
// real game, seen through simulations of the three colour-vision deficiencies, still shows
// each block's own shape mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "../menus/test_buttons_support.h"
#include "../presentation/rendered_frame.h"
#include "play/colour_marks.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
struct Deficiency {
    const char* name;
    Matrix m;
};
const std::array<Deficiency, 3> deficiencies{{
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The relative luminance a viewer with the deficiency sees at one pixel.
double seen_luminance(eng::Colour c, const Matrix& m) {
    const std::array<double, 3> in{to_linear(c.r / 255.0), to_linear(c.g / 255.0), to_linear(c.b / 255.0)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2];
}

constexpr int region = 15;  // half the square read around a block's centre: inside its rim
constexpr int least_mark_pixels = 60;

// The shape pressed into a block, read from the darker pixels of its middle: how much of
// their bounding box they fill tells the square from the circle from the pointed shapes, and
// where their weight sits tells the triangle (heavy at its base) from the diamond.
std::optional<int> read_mark(const RenderedFrame& shot, const Matrix& m, int cx, int cy) {
    std::vector<double> lum;
    for (int y = cy - region; y <= cy + region; ++y)
        for (int x = cx - region; x <= cx + region; ++x) lum.push_back(seen_luminance(shot.at(x, y), m));
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.end() - sorted.size() / 4, sorted.end());
    const double body = *(sorted.end() - sorted.size() / 4);  // the block's own colour, mark aside
    int n = 0, x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    double sum_y = 0;
    const int side = 2 * region + 1;
    for (int i = 0; i < static_cast<int>(lum.size()); ++i) {
        if (lum[i] > body * 0.7) continue;
        const int x = i % side, y = i / side;
        ++n, sum_y += y;
        x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
    if (n < least_mark_pixels) return std::nullopt;
    const double w = x2 - x1 + 1, h = y2 - y1 + 1;
    const double fill = n / (w * h), weight = (sum_y / n - (y1 + y2) / 2.0) / h;
    if (fill > 0.88) return 2;  // square
    if (fill > 0.66) return 0;  // circle
    return weight > 0.06 ? 1 : 3;
}

// Eight still blocks, two of each colour, a rope welded to one of them, the hero asking for
// another colour, and the HUD's slot showing the welded one.
void busy_scene(GameHarness& g) {
    o_colour_request& holder = *colour_holder();
    const eng::ViewRect& v = g.room().view;
    o_hero& hero = *g.room().first<o_hero>();
    // A row across the view, and a pair on each side below it, clear of the hero and its ropes.
    const std::array<eng::Vec2, 8> places{
        {{60, 96}, {148, 96}, {236, 96}, {324, 96}, {48, 200}, {120, 200}, {264, 200}, {336, 200}}};
    for (int i = 0; i < 8; ++i) {
        auto* b = g.room().create<o_block_colour>(places[i].x, v.y + places[i].y);
        b->image_blend = holder.colour[(i + i / 4) % 4];
        b->h = 0;
        b->still = true;
    }
    auto* target = g.room().create<o_block_colour>(hero.x, hero.y - 90);
    target->image_blend = holder.request_colour = holder.colour[2];
    target->h = 0;
    target->still = true;
    const double hx = g.view_x(hero.x), hy = g.view_y(hero.y);
    g.press(hx, hy);
    g.move(hx, hy - 100);
    g.release(hx, hy - 150);
    g.run(20);
    holder.request_colour = holder.colour[1];
}

}  // namespace

TEST(ColourMarks, EachBlocksShapeReadsThroughEverySimulatedDeficiency) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    busy_scene(g);
    ASSERT_EQ(std::count(run_state().rope_colours.begin(), run_state().rope_colours.end(),
                         colour_holder()->colour[2]),
              1)
        << "the rope did not weld";
    RenderedFrame shot(g);
    const eng::ViewRect& v = g.room().view;
    const Matrix normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const Deficiency& d :
         std::array{Deficiency{"normal vision", normal}, deficiencies[0], deficiencies[1], deficiencies[2]}) {
        int read = 0;
        g.room().each<o_block_colour>([&](o_block_colour& b) {
            const auto expected = colour_mark(b.image_blend);
            ASSERT_TRUE(expected);
            const int cx = static_cast<int>(std::lround(b.x - v.x)),
                      cy = static_cast<int>(std::lround(b.y - v.y));
            EXPECT_EQ(read_mark(shot, d.m, cx, cy), expected) << d.name << ", block at " << cx << "," << cy;
            ++read;
        });
        EXPECT_EQ(read, 9) << d.name;
    }
}

TEST(ColourMarks, TheWallAndNeutralColoursCarryNone) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    busy_scene(g);
    EXPECT_FALSE(colour_mark(wall_colour()));
    EXPECT_FALSE(colour_mark(colour_n));
    colourless_set();
    RenderedFrame shot(g);
    const eng::ViewRect& v = g.room().view;
    g.room().each<o_block_colour>([&](o_block_colour& b) {
        const int cx = static_cast<int>(std::lround(b.x - v.x)),
                  cy = static_cast<int>(std::lround(b.y - v.y));
        EXPECT_EQ(read_mark(shot, deficiencies[1].m, cx, cy), std::nullopt) << cx << "," << cy;
    });
}

TEST(ColourMarks, SwitchedOffInTheSettingsTheyStayOffInAFileOfTheirOwn) {
    char pattern[] = "/tmp/vorlin-marks-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    {
        GameHarness g(1, dir);
        g.run(40);
        tap_at(g, layout::settings);
        ASSERT_TRUE(arrived(g, "r_settings"));
        ASSERT_TRUE(menu_at_rest(g));
        tap_at(g, {60, 16});  // the shapes switch's track, beside its knob
        g.run(20);
        EXPECT_FALSE(process.colour_marks);
        g.quit();
    }
    std::ifstream setting(dir / "colour-marks.txt");
    std::string word;
    EXPECT_TRUE(setting >> word && word == "off");
    std::ifstream save(dir / "SAV.sav");
    const std::string saved{std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>()};
    EXPECT_EQ(saved.find("MARK"), std::string::npos) << saved;
    {
        GameHarness g(1, dir);
        EXPECT_FALSE(process.colour_marks);
        ASSERT_TRUE(g.enter_empty_play());
        busy_scene(g);
        RenderedFrame shot(g);
        const eng::ViewRect& v = g.room().view;
        g.room().each<o_block_colour>([&](o_block_colour& b) {
            const int cx = static_cast<int>(std::lround(b.x - v.x)),
                      cy = static_cast<int>(std::lround(b.y - v.y));
            EXPECT_EQ(read_mark(shot, deficiencies[1].m, cx, cy), std::nullopt) << cx << "," << cy;
        });
    }
    std::filesystem::remove_all(dir);
}
