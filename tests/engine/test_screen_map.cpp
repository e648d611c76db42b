#include <gtest/gtest.h>

#include <tuple>

#include "engine/screen_map.h"
#include "engine/window_place.h"

namespace eng {
namespace {

// The view keeps its shape on every screen: bands beside a wide one, above and below a tall
// one, none on one of its own proportions; a press maps back to where it was drawn.
TEST(ScreenMap, TheViewFillsTheLargestRectangleOfItsShapeCentredAndThePointerFollowsIt) {
    const struct {
        Size window, output;
        PixelRect area;
    } cases[] = {
        {{600, 800}, {600, 800}, {0, 0, 600, 800}},
        {{450, 600}, {450, 600}, {0, 0, 450, 600}},
        {{1366, 768}, {1366, 768}, {395, 0, 576, 768}},
        {{1920, 1080}, {1920, 1080}, {555, 0, 810, 1080}},
        {{3840, 2160}, {3840, 2160}, {1110, 0, 1620, 2160}},
        {{2000, 300}, {2000, 300}, {887, 0, 225, 300}},  // very wide
        {{300, 2000}, {300, 2000}, {0, 800, 300, 400}},  // very tall
        {{600, 800}, {1200, 1600}, {0, 0, 1200, 1600}},  // two pixels a point
        {{683, 384}, {1366, 768}, {395, 0, 576, 768}},   // the same, letterboxed
    };
    for (const auto& c : cases) {
        const ScreenMap map(c.window, c.output, {384, 512});
        SCOPED_TRACE(testing::Message() << c.window.w << " x " << c.window.h << " points, " << c.output.w
                                        << " x " << c.output.h << " pixels");
        EXPECT_EQ(map.area(), c.area);
        // The view's corners land on the area's, in points.
        const double ppx = c.output.w / c.window.w;
        const Vec2 top_left = map.to_window({0, 0}), bottom_right = map.to_window({384, 512});
        EXPECT_NEAR(top_left.x * ppx, c.area.x, 1e-9);
        EXPECT_NEAR(bottom_right.y * ppx, c.area.y + c.area.h, 1e-9);
        for (const Vec2 v : {Vec2{192, 256}, Vec2{10, 500}, Vec2{383, 1}}) {
            const Vec2 back = map.to_view(map.to_window(v));
            EXPECT_NEAR(back.x, v.x, 1e-9);
            EXPECT_NEAR(back.y, v.y, 1e-9);
        }
        // A finger is told in fractions of the window, bands included.
        const Vec2 centre = map.finger_to_view(0.5, 0.5);
        EXPECT_NEAR(centre.x, 192, 1);
        EXPECT_NEAR(centre.y, 256, 1);
    }
}

TEST(ScreenMap, AWindowShrunkToNothingMapsEveryPointToTheCorner) {
    const ScreenMap map({0, 0}, {0, 0}, {384, 512});
    const Vec2 v = map.to_view({10, 10});
    EXPECT_EQ(std::tie(v.x, v.y), std::make_tuple(0.0, 0.0));
}

// A laptop's 768-pixel screen less its task bar: the window and its frame fit, in whole steps
// of 3 x 4 so the view fills it; a large screen gets no more than the wanted size.
TEST(FitWindow, TheLargestWindowOfTheShapeWhoseFrameFitsCentredOnTheUsableArea) {
    const Borders frame{30, 2, 2, 2};
    const WindowPlace laptop = fit_window({0, 0, 1366, 728}, frame, 600, 800);
    EXPECT_LE(laptop.y - frame.top, 728);
    EXPECT_GE(laptop.y - frame.top, 0);
    EXPECT_LE(laptop.y + laptop.h + frame.bottom, 728);
    EXPECT_EQ(laptop.w * 4, laptop.h * 3);
    EXPECT_EQ(laptop.h, 696);
    EXPECT_EQ(laptop.x + laptop.w / 2, 1366 / 2);
    EXPECT_FALSE(laptop.centred || laptop.full_screen);

    const WindowPlace big = fit_window({1920, 40, 2560, 1400}, frame, 600, 800);
    EXPECT_EQ(std::tie(big.w, big.h), std::make_tuple(600, 800));
    EXPECT_EQ(big.x, 1920 + 2 + (2560 - 4 - 600) / 2);
    EXPECT_EQ(big.y, 40 + 30 + (1400 - 32 - 800) / 2);

    const WindowPlace tiny = fit_window({0, 0, 10, 10}, frame, 600, 800);
    EXPECT_EQ(std::tie(tiny.w, tiny.h), std::make_tuple(3, 4)) << "never a window of no size";
}

TEST(FitWindow, APlaceIsOnADisplayOnlyIfEnoughOfItLiesThereToTakeHoldOf) {
    const std::vector<PixelRect> displays{{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    const auto at = [](int x, int y) {
        return WindowPlace{.x = x, .y = y, .w = 540, .h = 720, .centred = false};
    };
    EXPECT_TRUE(on_a_display(at(100, 20), displays));
    EXPECT_TRUE(on_a_display(at(2800, 900), displays)) << "on the second";
    EXPECT_TRUE(on_a_display(at(-480, 20), displays)) << "mostly off, but its right edge can be grabbed";
    EXPECT_FALSE(on_a_display(at(-530, 20), displays));
    EXPECT_FALSE(on_a_display(at(3400, 20), displays)) << "where a third display used to be";
    EXPECT_FALSE(on_a_display(at(100, 2000), displays));
    EXPECT_FALSE(on_a_display(at(100, 20), {}));
}

}  // namespace
}  // namespace eng
