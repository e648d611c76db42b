// Offscreen canvases on the software target: they keep what is drawn into them, erase
// opacity through a sprite's shape, take a snapshot of the frame through a CPU effect, and
// read as gone once the renderer reports that it lost its targets.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "draw_test_support.h"
#include "engine/draw.h"
#include "engine/runtime.h"

namespace eng {
namespace {

using draw_support::near_colour;
using draw_support::Shot;
using draw_support::TempAssets;

constexpr Colour purple{48, 16, 48}, red{255, 0, 0}, green{0, 255, 0};

// A canvas's pixels with their opacity, as save_png writes them.
class CanvasImage {
public:
    CanvasImage(Draw& draw, const Canvas& c, const std::filesystem::path& scratch) {
        const auto file = scratch / "canvas.png";
        EXPECT_TRUE(draw.save_png(c, file));
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        EXPECT_NE(image_, nullptr);
    }
    ~CanvasImage() { SDL_FreeSurface(image_); }
    CanvasImage(const CanvasImage&) = delete;
    CanvasImage& operator=(const CanvasImage&) = delete;

    int width() const { return image_ ? image_->w : 0; }
    const Uint8* at(int x, int y) const {
        return static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
    }
    int alpha(int x, int y) const { return image_ ? at(x, y)[3] : -1; }
    Colour colour(int x, int y) const {
        return image_ ? Colour{at(x, y)[0], at(x, y)[1], at(x, y)[2]} : c_black;
    }

private:
    SDL_Surface* image_ = nullptr;
};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        draw = Draw::create_software(64, 64);
        ASSERT_TRUE(draw);
        // An 8 x 8 block, opaque on its left half and half see-through on its right.
        assets.sprite("s_block", 1, 8, 8, 0, 0, [](int x, int) {
            return SDL_Color{255, 255, 255, static_cast<Uint8>(x < 4 ? 255 : 128)};
        });
        assets.load_into(*draw);
        block = draw->sprite_id("s_block");
    }

    TempAssets assets;
    std::unique_ptr<Draw> draw;
    SpriteId block = -1;
};

TEST_F(CanvasTest, KeepsWhatIsDrawnIntoItAcrossFramesAtTheTargetsResolution) {
    draw->set_view({0, 0, 32, 32});  // two target pixels a room pixel
    const Canvas c = draw->make_canvas(16, 16);
    ASSERT_TRUE(c);
    EXPECT_EQ(CanvasImage(*draw, c, assets.dir()).width(), 32);

    // Painted in a frame whose pixels are thrown away: the canvas keeps it all the same.
    draw->begin_frame(c_black, false);
    draw->draw_into(c, [&] { draw->rect(0, 0, 4, 16, red, 1); });
    draw->end_frame();

    draw->begin_frame(c_black, true);
    draw->canvas(c, 8, 8, 1);
    draw->end_frame();
    const Shot shot(*draw, assets.dir());
    EXPECT_TRUE(near_colour(shot.at(17, 20), red));
    EXPECT_TRUE(near_colour(shot.at(23, 40), red));
    EXPECT_TRUE(near_colour(shot.at(25, 20), c_black)) << "the unpainted canvas is transparent";
    EXPECT_TRUE(near_colour(shot.at(12, 20), c_black)) << "nothing left of the canvas's corner";
}

TEST_F(CanvasTest, APixelCanvasHasOnePixelARoomUnitWhateverTheTargetsResolution) {
    draw->set_view({0, 0, 32, 32});  // two target pixels a room pixel
    const Canvas c = draw->make_pixel_canvas(24, 12);
    ASSERT_TRUE(c);
    draw->draw_into(c, [&] { draw->rect(0, 0, 12, 12, red, 1); });
    const CanvasImage image(*draw, c, assets.dir());
    EXPECT_EQ(image.width(), 24);
    EXPECT_TRUE(near_colour(image.colour(11, 6), red));
    EXPECT_EQ(image.alpha(12, 6), 0);
    EXPECT_FALSE(draw->make_pixel_canvas(0, 12));
}

TEST_F(CanvasTest, EraseTakesOpacityAwayThroughTheSpritesShapeAndKeepsTheColours) {
    const Canvas c = draw->make_canvas(32, 32);
    draw->clear(c, purple, 1);
    draw->erase(c, block, 0, 0, 0, 1, 1, 0);
    {
        const CanvasImage image(*draw, c, assets.dir());
        EXPECT_EQ(image.alpha(1, 4), 0) << "under the opaque half";
        EXPECT_NEAR(image.alpha(6, 4), 127, 2) << "under the half see-through half";
        EXPECT_TRUE(near_colour(image.colour(6, 4), purple));
        EXPECT_EQ(image.alpha(12, 4), 255) << "beside the sprite";
        EXPECT_TRUE(near_colour(image.colour(12, 4), purple));
    }
    // Erasing again over the same place lets through what the first erase left, in part.
    draw->erase(c, block, 0, 0, 0, 1, 1, 0);
    // Twice the size, it covers 16 x 16 from (16, 16); half a turn about its corner at
    // (16, 16), it covers (8..16, 8..16) with its opaque half on the right.
    draw->erase(c, block, 0, 16, 16, 2, 2, 0);
    draw->erase(c, block, 0, 16, 16, 1, 1, 180);
    const CanvasImage image(*draw, c, assets.dir());
    EXPECT_NEAR(image.alpha(6, 4), 64, 2);
    EXPECT_EQ(image.alpha(18, 20), 0);
    EXPECT_NEAR(image.alpha(29, 20), 127, 2);
    EXPECT_EQ(image.alpha(14, 12), 0);
    EXPECT_NEAR(image.alpha(9, 12), 127, 2);
    EXPECT_EQ(image.alpha(12, 20), 255);
}

TEST_F(CanvasTest, CaptureTakesTheFrameSoFarThroughTheEffect) {
    draw->begin_frame(c_black, true);
    draw->rect(0, 0, 32, 64, red, 1);
    const Canvas shot = draw->capture([](Pixels& p) {
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) std::swap(p.rgba[i], p.rgba[i + 1]);
    });
    draw->rect(0, 0, 64, 64, c_white, 1);  // drawn after: not in the snapshot
    draw->end_frame();
    ASSERT_TRUE(shot);
    EXPECT_EQ(CanvasImage(*draw, shot, assets.dir()).width(), 64);

    draw->begin_frame(c_black, true);
    draw->canvas(shot, 0, 0, 1);
    draw->end_frame();
    const Shot seen(*draw, assets.dir());
    EXPECT_TRUE(near_colour(seen.at(10, 30), green));
    EXPECT_TRUE(near_colour(seen.at(50, 30), c_black));

    // In a frame that keeps no pixels there is nothing to take.
    draw->begin_frame(c_black, false);
    EXPECT_FALSE(draw->capture(nullptr));
    draw->end_frame();
}

// A target wider than the view shows it in the middle at its own shape: bands of their own
// colour beside it that nothing drawn spills into, drawing into a canvas and back again
// included; canvases and snapshots are as sharp as the view, and a picture of a window keeps
// the whole of it.
TEST(Letterbox, TheViewKeepsItsShapeInTheMiddleWithBandsNothingSpillsInto) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    TempAssets assets;
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "software target");
        auto draw =
            window ? Draw::create_window("letterbox", {.w = 160, .h = 60}) : Draw::create_software(160, 60);
        ASSERT_TRUE(draw);
        draw->set_band_colour(green);
        draw->set_view({100, 0, 30, 40});  // 45 x 60 pixels from x 57
        EXPECT_EQ(draw->screen_map().area(), (PixelRect{57, 0, 45, 60}));
        const Canvas paint = draw->make_canvas(30, 40);
        draw->begin_frame(purple, true);
        draw->rect(90, 0, 100, 40, red, 1);  // left of the view: in the band, so not drawn
        draw->draw_into(paint, [&] { draw->rect(0, 0, 30, 40, c_white, 1); });
        draw->rect(100, 0, 110, 40, red, 1);  // the view's left third
        const Canvas snapshot = draw->capture(nullptr);
        // A window keeps no copy of its frame once shown; a software target keeps only that.
        std::unique_ptr<Shot> shot;
        if (window) shot = std::make_unique<Shot>(*draw, assets.dir());
        draw->end_frame();
        if (!window) shot = std::make_unique<Shot>(*draw, assets.dir());
        const Shot& seen = *shot;

        ASSERT_EQ(seen.width(), 160);
        EXPECT_TRUE(near_colour(seen.at(10, 30), green));
        EXPECT_TRUE(near_colour(seen.at(56, 30), green));
        EXPECT_TRUE(near_colour(seen.at(58, 30), red));
        EXPECT_TRUE(near_colour(seen.at(71, 30), red));
        EXPECT_TRUE(near_colour(seen.at(90, 30), purple));
        EXPECT_TRUE(near_colour(seen.at(103, 30), green));
        ASSERT_TRUE(snapshot && paint);
        const CanvasImage taken(*draw, snapshot, assets.dir());
        EXPECT_EQ(taken.width(), 45);
        EXPECT_TRUE(near_colour(taken.colour(1, 30), red));
        EXPECT_TRUE(near_colour(taken.colour(40, 30), purple));
        EXPECT_EQ(CanvasImage(*draw, paint, assets.dir()).width(), 45);
    }
}

TEST_F(CanvasTest, EveryCanvasReadsAsGoneAfterTheRendererLosesItsTargets) {
    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        const Canvas first = draw->make_canvas(16, 16), second = draw->make_canvas(8, 8);
        draw->begin_frame(c_black, false);
        draw->end_frame();
        ASSERT_TRUE(first && second);

        SDL_Event e{};
        e.type = reset;
        SDL_PushEvent(&e);
        draw->begin_frame(c_black, false);
        EXPECT_FALSE(first) << reset;
        EXPECT_FALSE(second) << reset;
        // Drawing with a lost canvas does nothing, and a new one works.
        draw->draw_into(first, [&] { draw->rect(0, 0, 4, 4, red, 1); });
        draw->canvas(first, 0, 0, 1);
        EXPECT_TRUE(draw->make_canvas(16, 16)) << reset;
        draw->end_frame();
        SDL_FlushEvent(reset);
    }
}

TEST_F(CanvasTest, ACanvasHeldAfterItsTargetWentIsSafeToDrop) {
    Canvas kept = draw->make_canvas(16, 16);
    draw.reset();
    EXPECT_FALSE(kept);
    kept = Canvas{};
}

}  // namespace
}  // namespace eng
