// The blur overlay: its blur on a picture of its own, and in the real game a snapshot taken
// once, headless as in a window, that fades in darkened under the frame rate.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "presentation/blur.h"
#include "rendered_frame.h"

namespace {

using eng::draw_support::near_colour;

TEST(BlurShader, SoftensEdgesAndLeavesFlatPartsTheBorderAndOpacityAsTheyWere) {
    constexpr int w = 40, h = 6, edge = 20;
    constexpr std::uint8_t opacity = 77;
    eng::Pixels p{w, h, std::vector<std::uint8_t>(w * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p.rgba[(y * w + x) * 4];
            px[0] = px[1] = px[2] = x < edge ? 0 : 255;
            px[3] = opacity;
        }
    shd_blur(p);
    const auto grey = [&](int x, int y) { return p.rgba[(y * w + x) * 4]; };
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(grey(0, y), 0) << "no light from beyond the border";
        EXPECT_EQ(grey(w - 1, y), 255) << "no dark from beyond the border";
        EXPECT_EQ(grey(8, y), 0);
        for (int x = edge - 2; x <= edge + 1; ++x) {
            EXPECT_GT(grey(x, y), 0) << x;
            EXPECT_LT(grey(x, y), 255) << x;
            EXPECT_LT(grey(x - 1, y), grey(x, y)) << x;
        }
    }
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], opacity);
}

class Blur : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.run_until([] { return process.main && process.main->FIRST_TIME_ALPHA == 0; }, 120));
        ASSERT_EQ(g.room().name(), "r_menu_just");
    }
    GameHarness g;
};

// Bright pixels where the frame rate is written, above the title.
int bright_in_rate_corner(const eng::draw_support::Shot& shot) {
    int n = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 40; x < 68; ++x)
            if (const eng::Colour c = shot.at(x, y); c.r + c.g + c.b > 600) ++n;
    return n;
}

TEST_F(Blur, TheSnapshotIsTakenOnceAndFadesInDarkenedUnderTheFrameRate) {
    const RenderedFrame plain(g);
    o_blur_control* blur = g.room().create<o_blur_control>(0, 0);
    // The harness discards every frame's pixels; the snapshot's frame is rendered all the same.
    g.frame();
    ASSERT_TRUE(blur->surf);
    EXPECT_EQ(blur->alpha, 0);
    g.frame();
    EXPECT_NEAR(blur->alpha, 0.1, 1e-9);
    g.run(60);
    EXPECT_GT(blur->alpha, 0.99);

    // The side decorations slide on behind it in menu mode; the snapshot does not follow.
    const RenderedFrame first(g);
    g.run(40);
    const RenderedFrame later(g);
    for (int y = 150; y < 500; y += 7) ASSERT_TRUE(near_colour(later.at(33, y), first.at(33, y), 1)) << y;

    // A plain stretch of the shaft, half as bright under the cover.
    const eng::Colour before = plain.at(120, 420), after = later.at(120, 420);
    EXPECT_TRUE(near_colour(after,
                            {static_cast<std::uint8_t>(before.r / 2), static_cast<std::uint8_t>(before.g / 2),
                             static_cast<std::uint8_t>(before.b / 2)},
                            6));
    EXPECT_EQ(bright_in_rate_corner(plain), 0);
    EXPECT_GT(bright_in_rate_corner(later), 10) << "the frame rate is written";
}

TEST_F(Blur, LeavingTheRoomReleasesTheSnapshotAndComingBackTakesANewOne) {
    o_blur_control* blur = g.room().create<o_blur_control>(0, 0);
    g.run(3);
    ASSERT_TRUE(blur->surf);
    // The menu room is kept while the settings room is visited, with the overlay in it.
    g.runtime().goto_room("r_settings");
    g.frame();
    EXPECT_FALSE(blur->surf);
    g.runtime().goto_room("r_menu_just");
    g.frame();
    ASSERT_EQ(g.room().first<o_blur_control>(), blur);
    g.frame();
    EXPECT_TRUE(blur->surf);
}

// A renderer that lost its targets (or its whole device) took the snapshot with them: the
// next frames take a new one, and the cover shows again.
TEST_F(Blur, TheSnapshotIsTakenAgainWhenTheRendererLosesIt) {
    o_blur_control* blur = g.room().create<o_blur_control>(0, 0);
    g.run(60);
    const RenderedFrame covered(g);
    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        ASSERT_TRUE(blur->surf) << reset;
        SDL_Event e{};
        e.type = reset;
        SDL_PushEvent(&e);
        g.frame();
        SDL_FlushEvent(reset);
        g.run(2);
        EXPECT_TRUE(blur->surf) << reset;
        const RenderedFrame again(g);
        EXPECT_TRUE(near_colour(again.at(120, 420), covered.at(120, 420), 6)) << reset;
    }
}

}  // namespace
