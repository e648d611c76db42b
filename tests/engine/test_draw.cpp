/*
 * Checks the drawing layer from asset files to finished pixels. The manifest tests parse small
 * texts and look at the entries or the error that comes back. The drawing tests write sprites and
 * fonts to a scratch directory, load them, set a view that maps room units to target pixels, draw
 * between begin_frame and end_frame, and then probe the picture through a Shot. On a software
 * target the Shot is taken after end_frame, on a window before it. Expected positions are worked
 * out by hand as (room position - view corner) * scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "draw_test_support.h"
#include "engine/draw.h"

namespace eng {
namespace {

using draw_support::Box;
using draw_support::near_colour;
using draw_support::Shot;
using draw_support::TempAssets;

// SDL_Color with an opacity, for painting the source pictures of sprites; the draw calls take an
// opaque Colour and a separate alpha. Drawing a clear pixel leaves the background as it was.
constexpr SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 255}, clear{0, 0, 0, 0};

// ---- manifest ----

TEST(Manifest, ReadsEntriesAroundCommentsAndBlankLines) {
    TempAssets assets;
    // The pages come first because the later entries refer to them by number. The sprite entry
    // also carries a trailing comment and a carriage return, and neither may end up in its last
    // number.
    assets.write_manifest(
        "# made by assetgen\n"
        "\n"
        "page atlas_0.png 256 128\n"
        "page atlas_1.png 16 16\n"
        "white 1 4 6\n"
        "text 0 0 64 256 64\n"
        "sprite s_hero 3 64 48 32 24.5 0 0 0 0 66 0 1 8 2   # trailing comment\r\n"
        "font f_score spartan.otf 40\n"
        "sound sn_coin coin.wav\n");
    std::string error;
    const auto m = load_manifest(assets.dir(), error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->sprites.size(), 1u);
    const SpriteInfo* hero = m->sprite("s_hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(m->pages.size(), 2u);
    EXPECT_EQ(m->pages[1].file, "atlas_1.png");
    EXPECT_EQ(m->pages[0].width, 256);
    EXPECT_EQ(m->pages[0].height, 128);
    ASSERT_TRUE(m->white);
    EXPECT_EQ(m->white->page, 1);
    EXPECT_EQ(m->white->y, 6);
    ASSERT_TRUE(m->text_area);
    EXPECT_EQ(m->text_area->at.y, 64);
    EXPECT_EQ(m->text_area->w, 256);
    EXPECT_EQ(hero->frames, 3);
    // There is one PAGE X Y triple a frame: 0 0 0, then 0 66 0, then 1 8 2. The last frame
    // therefore lies on another page than the first two.
    ASSERT_EQ(hero->spots.size(), 3u);
    EXPECT_EQ(hero->spots[1].x, 66);
    EXPECT_EQ(hero->spots[2].page, 1);
    EXPECT_EQ(hero->spots[2].x, 8);
    EXPECT_EQ(hero->spots[2].y, 2);
    EXPECT_EQ(hero->frame_w, 64);
    EXPECT_EQ(hero->frame_h, 48);
    EXPECT_EQ(hero->origin_x, 32);
    EXPECT_EQ(hero->origin_y, 24.5);
    EXPECT_EQ(m->font_index("f_score"), 0);
    EXPECT_EQ(m->fonts[0].point_size, 40);
    ASSERT_EQ(m->sounds.size(), 1u);
    EXPECT_EQ(m->sounds[0].file, "coin.wav");
    // An unknown name is an ordinary answer, not an error: -1 from the index lookup and a null
    // pointer from the sprite lookup.
    EXPECT_EQ(m->sprite_index("s_none"), -1);
    EXPECT_EQ(m->sprite("s_none"), nullptr);
}

TEST(Manifest, ErrorNamesTheLineAndTheProblem) {
    const struct {
        const char* text;
        const char* line;
        // A fragment looked for inside the message, so the wording around it is free to change,
        // but the field name or usage text is not.
        const char* problem;
    } cases[] = {
        {"page a.png 64 64\nsprite s_a 1 8 8 0 0 0 0 0\nsprit s_b 1 8 8 0 0 0 0 0\n",
         "line 3:", "unknown entry 'sprit'"},
        {"page a.png 64 64\nsprite s_a 1 8 8 0\n", "line 2:", "FRAMES FRAME_W FRAME_H ORIGIN_X ORIGIN_Y"},
        {"# c\n\nsprite s_a 0 8 8 0 0\n", "line 3:", "FRAMES"},
        {"page a.png 64 64\nsprite s_a 1 8 -2 0 0 0 0 0\n", "line 2:", "FRAME_H"},
        {"page a.png 64 64\nsprite s_a 1 8 8 left 0 0 0 0\n", "line 2:", "ORIGIN_X"},
        {"page a.png 64 64\nsprite s_a 2 8 8 0 0 0 0 0\n", "line 2:", "PAGE X Y a frame"},
        {"page a.png 64 64\nsprite s_a 1 8 8 0 0 1 0 0\n", "line 2:", "PAGE must be a page listed above"},
        {"sprite s_a 1 8 8 0 0 0 0 0\npage a.png 64 64\n", "line 1:", "PAGE must be a page listed above"},
        {"page a.png 64 64\nsprite s_a 1 8 8 0 0 0 -4 0\n", "line 2:", "X and Y"},
        {"page a.png 64 64\nwhite 0 1\n", "line 2:", "white PAGE X Y"},
        {"page a.png 64 64\ntext 0 1 1 0 8\n", "line 2:", "W must be"},
        {"page a.png\n", "line 1:", "page FILE WIDTH HEIGHT"},
        {"page a.png 64 0\n", "line 1:", "HEIGHT"},
        {"font f_a a.ttf 12.5\n", "line 1:", "POINT_SIZE"},
        {"sound sn_a\n", "line 1:", "sound NAME FILE"},
        {"page a.png 64 64\nsprite s_a 1 8 8 0 0 0 0 0\n\nsprite s_a 1 8 8 0 0 0 8 0\n",
         "line 4:", "'s_a' is defined twice"},
        {"sound sn_a a.wav\nsound sn_a b.wav\n", "line 2:", "defined twice"},
    };
    for (const auto& c : cases) {
        TempAssets assets;
        assets.write_manifest(c.text);
        std::string error;
        EXPECT_FALSE(load_manifest(assets.dir(), error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

// No manifest is written here. The load has to fail through its empty result and name the file it
// wanted.
TEST(Manifest, MissingFileIsAnError) {
    TempAssets assets;
    std::string error;
    EXPECT_FALSE(load_manifest(assets.dir(), error));
    EXPECT_NE(error.find("manifest.txt"), std::string::npos) << error;
}

// ---- sprites ----

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        draw = Draw::create_software(200, 100);
        ASSERT_NE(draw, nullptr);
    }
    // Called once a test has added its sprites and fonts; ids are looked up by name after it.
    void load() { assets.load_into(*draw); }

    TempAssets assets;
    // Declared after assets, so it is destroyed first, while the scratch files' owner still
    // exists.
    std::unique_ptr<Draw> draw;
};

// The picture function sees x across the whole strip of frames, so with frames 10 wide, x 10 is
// where frame 1 begins.
TEST_F(DrawTest, SpriteLandsThroughTheViewWithTintAlphaAndFrame) {
    // Frame 0 white, frame 1 red; 10 x 10 with the origin in the middle.
    assets.sprite("s_block", 2, 10, 10, 5, 5, [](int x, int) { return x < 10 ? white : red; });
    load();
    const SpriteId block = draw->sprite_id("s_block");
    ASSERT_GE(block, 0);

    draw->begin_frame(c_black, true);
    draw->set_view({100, 50, 100, 50});  // twice the room's size on a 200 x 100 target
    // Room (120, 70) is (20, 20) from the view's corner, so (40, 40) on screen; the sprite covers
    // 30..50 both ways. The white pixels take on the tint as it is.
    draw->sprite(block, 0, 120, 70, 1, 1, 0, {255, 128, 0}, 1);
    draw->sprite(block, 0, 150, 70, 1, 1, 0, c_white, 0.5);
    draw->sprite(block, 3, 180, 70, 1, 1, 0, c_white, 1);  // frame 3 wraps to frame 1
    draw->end_frame();

    Shot shot(*draw, assets.dir());
    EXPECT_TRUE(near_colour(shot.at(40, 40), {255, 128, 0}));
    EXPECT_TRUE(near_colour(shot.at(32, 32), {255, 128, 0}));  // 20 x 20 on screen
    // 27 and 53 are three pixels outside the 30..50 square, which would catch a wrong scale or
    // origin.
    EXPECT_TRUE(near_colour(shot.at(27, 40), c_black));
    EXPECT_TRUE(near_colour(shot.at(53, 40), c_black));
    EXPECT_TRUE(near_colour(shot.at(40, 53), c_black));
    // White at half opacity over black: 255 * 0.5 is about 128.
    EXPECT_TRUE(near_colour(shot.at(100, 40), {128, 128, 128}));
    EXPECT_TRUE(near_colour(shot.at(160, 40), {255, 0, 0}));
}

// With y pointing down, a turn of 90 has to point the bar up, to y 38. The case of 90 with xscale
// -1 fixes the order: flipped first, the bar points left and then turns down to y 62; turned
// first, it would point up and the flip would leave it there.
TEST_F(DrawTest, RotationIsCounterClockwiseAboutTheOriginAndFlipsComeFirst) {
    // A bar 20 long pointing right from its origin at the left end.
    assets.sprite("s_bar", 1, 20, 4, 0, 2, draw_support::opaque_white);
    load();
    const struct {
        double rotation, xscale, yscale;
        // A point 12 pixels along the bar from the origin at (100, 50). The probe at (200 - lit_x,
        // 100 - lit_y) is the same point mirrored through the origin: (112, 50) becomes (88, 50).
        int lit_x, lit_y;
    } cases[] = {
        {0, 1, 1, 112, 50}, {90, 1, 1, 100, 38},  {-90, 1, 1, 100, 62},
        {0, -1, 1, 88, 50}, {90, -1, 1, 100, 62}, {180, 1, -1, 88, 50},
    };
    for (const auto& c : cases) {
        draw->begin_frame(c_black, true);
        draw->set_view({0, 0, 200, 100});
        draw->sprite(draw->sprite_id("s_bar"), 0, 100, 50, c.xscale, c.yscale, c.rotation, c_white, 1);
        draw->end_frame();
        Shot shot(*draw, assets.dir());
        const Box box = shot.lit_box();
        SCOPED_TRACE(::testing::Message()
                     << "rotation " << c.rotation << " scale " << c.xscale << "," << c.yscale);
        EXPECT_TRUE(shot.lit(c.lit_x, c.lit_y));
        // Nothing on the far side of the origin.
        EXPECT_FALSE(shot.lit(200 - c.lit_x, 100 - c.lit_y));
        // The bar is 20 pixels at its longest whichever way it points; two more are allowed for
        // its edges.
        EXPECT_LE(std::max(box.x2 - box.x1, box.y2 - box.y1), 22);
    }
}

TEST_F(DrawTest, WarpBendsTheMeshAndCarriesTint) {
    // Left half opaque, right half transparent.
    assets.sprite("s_half", 1, 20, 20, 10, 10, [](int x, int) { return x < 10 ? white : clear; });
    load();
    const struct {
        const char* name;
        Warp warp;
        // The sprite covers 90..110 by 40..60, so 95 and 105 lie in the middle of its left and
        // right halves. A dark_y of -1 means the height is unchanged, and row 43 is then expected
        // to be lit instead.
        int lit_x, dark_x, dark_y;
    } cases[] = {
        {"none", nullptr, 95, 105, -1},
        {"mirror",
         [](Vec2 p) {
             // The warp gets points measured from the sprite's origin, so negating x swaps the
             // halves in place and the opaque one moves from 95 to 105.
             return Vec2{-p.x, p.y};
         },
         105, 95, -1},
        // Closing the eye: every row pressed onto the middle line.
        {"closed",
         [](Vec2 p) {
             // Rows 40..60 shrink to 49..51: row 50 stays lit and row 44 goes dark.
             return Vec2{p.x, p.y * 0.1};
         },
         95, 105, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw->begin_frame(c_black, true);
        draw->set_view({0, 0, 200, 100});
        draw->sprite_warped(draw->sprite_id("s_half"), 0, 100, 50, 1, 1, {0, 255, 0}, 1, c.warp);
        draw->end_frame();
        Shot shot(*draw, assets.dir());
        EXPECT_TRUE(near_colour(shot.at(c.lit_x, 50), {0, 255, 0}, 8));
        EXPECT_FALSE(shot.lit(c.dark_x, 50));
        if (c.dark_y >= 0)
            EXPECT_FALSE(shot.lit(c.lit_x, c.dark_y));
        else
            EXPECT_TRUE(shot.lit(c.lit_x, 43));
    }
}

TEST_F(DrawTest, ShapesBlendAndFollowTheView) {
    draw->begin_frame(c_black, true);
    draw->set_view({-50, 0, 100, 50});               // room x -50 is the left edge; scale 2
    draw->rect(-40, 5, -30, 15, c_white, 0.5);       // screen 20..40, 10..30
    // The thickness is in room units too: 4 becomes 8 pixels, covering y 46..54. That is why 52 is
    // probed as lit and 56 as dark.
    draw->line(-10, 25, 20, 25, 4, {0, 0, 255}, 1);  // screen 80..140 at y 50, 8 thick
    draw->circle(30, 25, 10, {0, 255, 0}, 1);        // screen centre (160, 50), radius 20
    draw->end_frame();
    Shot shot(*draw, assets.dir());

    EXPECT_TRUE(near_colour(shot.at(30, 20), {128, 128, 128}));
    // The half see-through rectangle spans x 20..40; 17 and 43 are three pixels beyond its sides.
    EXPECT_FALSE(shot.lit(17, 20));
    EXPECT_FALSE(shot.lit(43, 20));
    EXPECT_TRUE(near_colour(shot.at(110, 52), {0, 0, 255}));
    EXPECT_FALSE(shot.lit(110, 56));
    EXPECT_TRUE(near_colour(shot.at(160 + 18, 50), {0, 255, 0}));
    // The two diagonal probes tell a circle from a square: both lie within 20 pixels each way of
    // the centre, but the second is outside the radius.
    EXPECT_TRUE(near_colour(shot.at(160 + 13, 50 + 13), {0, 255, 0}));  // 18.4 from the centre
    EXPECT_FALSE(shot.lit(160 + 16, 50 + 16));                          // 22.6 from the centre
    EXPECT_FALSE(shot.lit(160 + 22, 50));
}

TEST_F(DrawTest, NotRenderingDrawsNothingAndKeepsTheLastFrame) {
    assets.sprite("s_block", 1, 10, 10, 5, 5, draw_support::opaque_white);
    load();
    // Saving before the first rendered frame has to report failure instead of writing an empty
    // picture.
    EXPECT_FALSE(draw->save_png(assets.dir() / "none.png"));  // no frame finished yet

    draw->begin_frame({255, 0, 0}, true);
    draw->end_frame();
    // The clear colour differs from that of the first frame, so a clear that still took place
    // would show as blue, and a shape that was still drawn as white.
    draw->begin_frame({0, 0, 255}, false);
    EXPECT_FALSE(draw->rendering());
    draw->set_view({0, 0, 200, 100});
    draw->sprite(draw->sprite_id("s_block"), 0, 50, 50, 2, 2, 0, c_white, 1);
    draw->sprite_warped(draw->sprite_id("s_block"), 0, 50, 50, 2, 2, c_white, 1, nullptr);
    draw->rect(0, 0, 200, 100, c_white, 1);
    draw->line(0, 0, 200, 100, 10, c_white, 1);
    draw->circle(50, 50, 30, c_white, 1);
    draw->end_frame();

    // The picture is still the red frame. The rectangle alone would cover all four probes, so one
    // leaked call is enough to fail, and the tolerance of 0 allows no faint blend either.
    Shot shot(*draw, assets.dir());
    for (const auto& [x, y] : {std::pair{1, 1}, {50, 50}, {100, 50}, {150, 80}})
        EXPECT_TRUE(near_colour(shot.at(x, y), {255, 0, 0}, 0));
}

// Two sprites on one atlas page, the second below the first: each is cut from where it lies,
// whether drawn upright, turned or bent.
TEST_F(DrawTest, SpritesAreCutFromWhereTheyLieOnTheirPage) {
    constexpr SDL_Color green{0, 255, 0, 255};
    // One picture, 10 x 20, red above and green below. It is made as a single sprite only to get
    // the page file; the manifest written next cuts it into two sprites, s_green starting at y 10.
    assets.sprite("atlas", 1, 10, 20, 0, 0, [](int, int y) { return y < 10 ? red : green; });
    assets.write_manifest(
        "page atlas.png 10 20\nsprite s_red 1 10 10 5 5 0 0 0\nsprite s_green 1 10 10 5 5 0 0 10\n");
    std::string error;
    const auto manifest = load_manifest(assets.dir(), error);
    ASSERT_TRUE(manifest) << error;
    // The handwritten manifest is loaded directly, in place of load().
    ASSERT_TRUE(draw->load_assets(assets.dir(), *manifest));
    const SpriteId red_sprite = draw->sprite_id("s_red"), green_sprite = draw->sprite_id("s_green");

    draw->begin_frame(c_black, true);
    draw->set_view({0, 0, 200, 100});
    draw->sprite(green_sprite, 0, 30, 50, 2, 2, 0, c_white, 1);
    draw->sprite(green_sprite, 0, 80, 50, 2, 2, 90, c_white, 1);
    draw->sprite_warped(green_sprite, 0, 130, 50, 2, 2, c_white, 1, nullptr);
    draw->sprite(red_sprite, 0, 180, 50, 2, 2, 45, c_white, 1);
    draw->end_frame();

    Shot shot(*draw, assets.dir());
    // Were the offset on the page ignored in one of the three ways of drawing, that probe would
    // show the red half.
    for (const int x : {30, 80, 130}) EXPECT_TRUE(near_colour(shot.at(x, 50), {0, 255, 0}, 0)) << x;
    EXPECT_TRUE(near_colour(shot.at(180, 50), {255, 0, 0}, 0));
}

TEST_F(DrawTest, UnknownOrMissingSpritesAreSkipped) {
    assets.sprite("s_block", 1, 10, 10, 5, 5, draw_support::opaque_white);
    // s_gone's page is missing, and s_off reaches past the edge of the page that is there.
    assets.write_manifest(
        "page s_block.png 10 10\npage gone.png 4 4\n"
        "sprite s_block 1 10 10 5 5 0 0 0\nsprite s_gone 1 4 4 0 0 1 0 0\nsprite s_off 1 4 4 0 0 0 8 0\n");
    std::string error;
    const auto manifest = load_manifest(assets.dir(), error);
    ASSERT_TRUE(manifest) << error;
    // The result is false as soon as something could not be loaded, yet the sprites that could be
    // are usable, as the drawing below shows. s_off runs from x 8 to 12 on a page 10 wide.
    EXPECT_FALSE(draw->load_assets(assets.dir(), *manifest));
    // A sprite whose page is missing keeps its id, its place in the manifest, so the ids of those
    // after it do not shift. An unknown name gives -1, which is drawn below as well.
    EXPECT_EQ(draw->sprite_id("s_gone"), 1);
    EXPECT_EQ(draw->sprite_id("s_unknown"), -1);

    draw->begin_frame(c_black, true);
    draw->set_view({0, 0, 200, 100});
    draw->sprite(draw->sprite_id("s_gone"), 0, 50, 50, 1, 1, 0, c_white, 1);
    draw->sprite(draw->sprite_id("s_off"), 0, 100, 50, 1, 1, 0, c_white, 1);
    draw->sprite(-1, 0, 50, 50, 1, 1, 0, c_white, 1);
    // Drawn after the three that are skipped, to show that a skipped sprite does not stop the ones
    // after it.
    draw->sprite(draw->sprite_id("s_block"), 0, 50, 50, 1, 1, 0, c_white, 1);
    draw->end_frame();
    Shot shot(*draw, assets.dir());
    EXPECT_TRUE(shot.lit(50, 50));
    // With its origin at its corner, s_off would have covered 100..104 by 50..54.
    EXPECT_FALSE(shot.lit(101, 51));
}

// ---- text ----

class TextTest : public DrawTest {
protected:
    // Replaces the base SetUp without calling it, since these tests want a larger, square target.
    void SetUp() override {
        // The view is half the target, so text is rasterised at twice its size.
        draw = Draw::create_software(400, 400);
        ASSERT_NE(draw, nullptr);
        assets.font("f_label", 14);
        load();
        font = draw->font_id("f_label");
        ASSERT_GE(font, 0);
    }
    // Draws one text in a frame of its own and returns the box of lit pixels, in screen pixels.
    // The anchor, room (100, 50), is at (200, 100) on screen. Call it outside begin_frame and
    // end_frame. The default wrap of -1 leaves the text on one line.
    Box drawn(std::string_view s, HAlign h, VAlign v, double scale, double wrap = -1) {
        draw->begin_frame(c_black, true);
        draw->set_view({0, 0, 200, 200});
        draw->text(font, s, 100, 50, h, v, scale, {255, 255, 0}, 1, wrap);
        draw->end_frame();
        return Shot(*draw, assets.dir()).lit_box();
    }
    FontId font = -1;
};

// A window puts texts in the text area of its atlas page, beside the sprites; when the area
// is full it empties and texts are rendered again, and a text larger than the area gets a
// texture of its own. Each lands just where it does on a target that gives every text its own.
TEST(TextArea, TextsLandAsTheyDoAloneWhetherTheAreaHoldsThemFillsOrIsTooSmall) {
    TempAssets assets;
    // The page is transparent but for a 2 x 2 white corner, which the manifest names as the white
    // spot. The text area starts at x 4, clear of that corner, so the lit box holds text alone.
    assets.sprite("page", 1, 64, 32, 0, 0, [](int x, int y) { return x < 2 && y < 2 ? white : clear; });
    assets.font("f_label", 14);
    std::string error;
    assets.write_manifest("page page.png 64 32\nwhite 0 0 0\ntext 0 4 0 60 32\nfont f_label " +
                          std::string(draw_support::test_font_file) + " 14\n");
    const auto manifest = load_manifest(assets.dir(), error);
    ASSERT_TRUE(manifest) << error;
    auto window = Draw::create_window("texts", {.w = 200, .h = 100});
    // The same size as the window and without a view scale, so the two boxes can be compared pixel
    // for pixel.
    auto alone = Draw::create_software(200, 100);
    ASSERT_TRUE(window && alone);
    ASSERT_TRUE(window->load_assets(assets.dir(), *manifest));
    ASSERT_TRUE(alone->load_assets(assets.dir(), *manifest));
    const auto lit = [&](Draw& d, const std::string& text) {
        d.begin_frame(c_black, true);
        d.set_view({0, 0, 200, 100});
        d.text(d.font_id("f_label"), text, 10, 50, HAlign::left, VAlign::middle, 1, {255, 255, 0}, 1);
        const Box box = Shot(d, assets.dir()).lit_box();
        d.end_frame();
        return box;
    };
    // "12" comes back after other texts have been put in the area, and the last text is wider than
    // the area's 60 pixels.
    for (const std::string text : {"12", "345", "6789", "12", "a text far wider than the area"}) {
        alone->begin_frame(c_black, true);
        const Box want = [&] {
            alone->set_view({0, 0, 200, 100});
            alone->text(alone->font_id("f_label"), text, 10, 50, HAlign::left, VAlign::middle, 1,
                        {255, 255, 0}, 1);
            alone->end_frame();
            return Shot(*alone, assets.dir()).lit_box();
        }();
        const Box got = lit(*window, text);
        // Two empty boxes would match each other, so the reference has to show something first.
        ASSERT_FALSE(want.empty()) << text;
        EXPECT_EQ(got.x1, want.x1) << text;
        EXPECT_EQ(got.x2, want.x2) << text;
        EXPECT_EQ(got.y1, want.y1) << text;
        EXPECT_EQ(got.y2, want.y2) << text;
    }
}

TEST_F(TextTest, AlignmentShiftsTheTextBoxByItsMeasuredSize) {
    const double width = draw->text_width(font, "Wide 42");
    const double height = draw->text_height(font);
    // With a width or height near zero, the shifts checked below would hold even if alignment did
    // nothing.
    ASSERT_GT(width, 30);
    ASSERT_GT(height, 10);
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        // Measured sizes are in room units at text scale 1, and this turns them into pixels. At
        // scale 1.5 it is 3, so a text 60 wide would span 180 pixels and centring would move it
        // left by 90.
        const double screen = 2 * scale;  // view scale times text scale
        const Box left = drawn("Wide 42", HAlign::left, VAlign::top, scale);
        const Box centre = drawn("Wide 42", HAlign::centre, VAlign::middle, scale);
        const Box right = drawn("Wide 42", HAlign::right, VAlign::bottom, scale);
        ASSERT_FALSE(left.empty());
        EXPECT_NEAR(left.x1, 200, 3 * scale);  // within the first glyph's bearing
        // The lit box holds the ink, while the measured width includes the space around the
        // glyphs, hence the slack of a tenth.
        EXPECT_NEAR(left.x2 - left.x1, width * screen, 0.1 * width * screen);
        EXPECT_NEAR(left.x1 - centre.x1, width * screen / 2, 2 * scale);
        EXPECT_NEAR(left.x1 - right.x1, width * screen, 3 * scale);
        // Ink starts somewhere below the top of its line. Comparing two boxes cancels that gap,
        // which a comparison with y 100 would not.
        EXPECT_NEAR(left.y1 - centre.y1, height * screen / 2, 2 * scale);
        EXPECT_NEAR(left.y1 - right.y1, height * screen, 3 * scale);
    }
}

TEST_F(TextTest, WrapBreaksLinesAndMeasuringNeedsNoRendering) {
    const char* sentence = "tap to fire the hook and swing";
    // A frame that renders nothing: measuring has to work in it all the same. An empty string and
    // an invalid font both measure 0.
    draw->begin_frame(c_black, false);
    const double width = draw->text_width(font, sentence);
    EXPECT_GT(width, 100);
    EXPECT_EQ(draw->text_width(font, ""), 0);
    EXPECT_EQ(draw->text_width(-1, sentence), 0);
    draw->end_frame();

    const Box one_line = drawn(sentence, HAlign::left, VAlign::top, 1);
    // The wrap width is in room units, so 60 allows lines of 120 pixels; the check on the width
    // adds two for the edges.
    const Box wrapped = drawn(sentence, HAlign::left, VAlign::top, 1, 60);
    EXPECT_LT(one_line.y2 - one_line.y1, draw->text_height(font) * 2);
    // One factor of 2 is the view's scale, the other stands for two lines.
    EXPECT_GT(wrapped.y2 - wrapped.y1, draw->text_height(font) * 2 * 2);
    EXPECT_LE(wrapped.x2 - wrapped.x1, 60 * 2 + 2);
}

TEST_F(TextTest, StretchedTextScalesEachWayOnItsOwn) {
    const Box plain = drawn("Wide 42", HAlign::centre, VAlign::middle, 1);
    draw->begin_frame(c_black, true);
    draw->set_view({0, 0, 200, 200});
    // Half the width at full height, with the same anchor and alignment as the plain text: the box
    // narrows about the same centre, and its top and bottom must not move by a pixel.
    draw->text_stretched(font, "Wide 42", 100, 50, HAlign::centre, VAlign::middle, 0.5, 1, {255, 255, 0}, 1);
    draw->end_frame();
    const Box squeezed = Shot(*draw, assets.dir()).lit_box();
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(squeezed.empty());
    EXPECT_NEAR(squeezed.x2 - squeezed.x1, (plain.x2 - plain.x1) / 2.0, 3);
    EXPECT_NEAR((squeezed.x1 + squeezed.x2) / 2.0, (plain.x1 + plain.x2) / 2.0, 2) << "still centred";
    EXPECT_EQ(squeezed.y1, plain.y1);
    EXPECT_EQ(squeezed.y2, plain.y2);
}

// Between the two drawings of "0" come 299 other strings, "1" to "299", in a single frame.
// Rendered anew or not, the text has to land on the same pixels.
TEST_F(TextTest, TextsDrawTheSameAfterTheCacheOverflows) {
    const Box before = drawn("0", HAlign::left, VAlign::top, 1);
    draw->begin_frame(c_black, true);
    for (int i = 1; i < 300; ++i)
        draw->text(font, std::to_string(i), 0, 0, HAlign::left, VAlign::top, 1, c_white, 1);
    draw->end_frame();
    const Box after = drawn("0", HAlign::left, VAlign::top, 1);
    ASSERT_FALSE(before.empty());
    // Compares the four edges at once and exactly; the check above rules out a match between two
    // empty boxes.
    EXPECT_EQ(std::tie(before.x1, before.y1, before.x2, before.y2),
              std::tie(after.x1, after.y1, after.x2, after.y2));
}

// ---- the window ----

TEST(DrawWindow, ViewFillsTheWindow) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The driver has to be set before the window is made. The 0 passed to setenv keeps a driver
    // that the environment already chose.
    auto draw = Draw::create_window("test", {.w = 600, .h = 800});
    if (!draw) GTEST_SKIP() << "no window on this machine";
    EXPECT_EQ(draw->target_width(), 600);
    EXPECT_EQ(draw->target_height(), 800);
    TempAssets scratch;
    draw->begin_frame(c_black, true);
    // The view has the window's shape: 600 / 384 and 800 / 512 are both 1.5625, so it fills the
    // window without bands.
    draw->set_view({0, 0, 384, 512});
    draw->rect(192, 256, 384, 512, c_white, 1);  // the bottom-right quarter
    // A window's back buffer is read before it is presented.
    Shot shot(*draw, scratch.dir());
    draw->end_frame();
    // The rectangle starts at 192 * 1.5625 = 300 across and 256 * 1.5625 = 400 down. The probes
    // lie two pixels inside that corner, three outside it, and on the window's very last pixel.
    EXPECT_TRUE(shot.lit(302, 402));
    EXPECT_FALSE(shot.lit(297, 397));
    EXPECT_TRUE(shot.lit(599, 799));
}

}  // namespace
}  // namespace eng
