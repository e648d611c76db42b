// The paint canvas in the skins shop, the one room that places it: a tap on the hero throws
// drops that splat on the walls, and the paint shows through the walls' shapes only.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "core/main_control.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/blocks.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "presentation/paint.h"
#include "rendered_frame.h"

namespace {

using eng::draw_support::near_colour;

// The left wall stands on x 0; through the mask, which lies 2 pixels down and right, it shows
// from the view's edge to x 8.
constexpr double wall_x = 3;
constexpr double open_x = 110;  // between the shop's columns of cells
// Tinting a turned sprite rounds each channel down a little.
constexpr int paint_tolerance = 8;
// Where the shop parks the view: 170 below a view centred on the hero, who hangs at y 768.
// The room's first update puts it there, so a test that places things before that update
// places them by this.
constexpr double shop_view_top = 682;

// Paint is strongly coloured; the sheet, the ropes and the hooks are not.
bool paint_coloured(eng::Colour c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 60;
}

// Pixels of the walls, as the mask's windows show them, that wear paint.
int painted_wall_pixels(const eng::draw_support::Shot& shot) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (const int x : {1, 4, 7, 381, 383})
            if (paint_coloured(shot.at(x, y))) ++n;
    return n;
}

class Paint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.run_until([] { return process.main && process.main->FIRST_TIME_ALPHA == 0; }, 120));
    }
    // The switch ends the frame's step, so the frame draws the new room: its sheet is made.
    void enter_shop() {
        g.runtime().goto_room("r_shop_skin");
        g.frame();
        ASSERT_EQ(g.room().name(), "r_shop_skin");
    }
    o_SURF& canvas() { return *g.room().first<o_SURF>(); }
    // A frame in which the renderer has lost its canvases, and the sheet and its mask are made
    // again.
    void sheet_lost_frame(Uint32 reset_kind = SDL_RENDER_TARGETS_RESET) {
        SDL_Event reset{};
        reset.type = reset_kind;
        SDL_PushEvent(&reset);
        g.frame();
        SDL_FlushEvent(reset_kind);
    }
    double top() const { return shop_view_top; }
    // Where a point of the room is in the next screenshot.
    int view_x(double x) { return static_cast<int>(g.view_x(x)); }
    int view_y(double y) { return static_cast<int>(g.view_y(y)); }
    // A release on the hero's touch circle: on the hero itself, or beside it.
    void tap_hero(double beside = 0) {
        const o_hero* hero = g.room().first<o_hero>();
        ASSERT_NE(hero, nullptr);
        g.tap(g.view_x(hero->x + beside), g.view_y(hero->y));
    }

    GameHarness g;
};

TEST_F(Paint, ATapOnTheHeroInTheShopThrowsDropsThatPaintTheWallsAndStartsNothing) {
    const RenderedFrame menu(g);
    EXPECT_FALSE(near_colour(menu.at(view_x(wall_x), 150), MAIN_COLOUR, 20)) << "the menu room's walls show";
    tap_hero(40);
    EXPECT_EQ(g.room().count<o_drop>(), 0) << "no canvas, no paint";

    enter_shop();
    ASSERT_TRUE(paint_canvas_exists(g.room()));
    g.run(2);
    const RenderedFrame unpainted(g);
    EXPECT_TRUE(near_colour(unpainted.at(view_x(wall_x), 150), MAIN_COLOUR)) << "the walls wait for paint";
    EXPECT_EQ(painted_wall_pixels(unpainted), 0);

    tap_hero();
    EXPECT_EQ(g.room().count<o_drop>(), paint_drops_per_throw);
    tap_hero(40);
    EXPECT_EQ(g.room().count<o_drop>(), 2 * paint_drops_per_throw) << "anywhere on the touch circle";
    for (int i = 0; i < 4; ++i) {
        g.run(20);
        tap_hero();
    }
    g.run(60);
    EXPECT_EQ(g.room().name(), "r_shop_skin");
    EXPECT_TRUE(run_state().at_menu) << "the shop's hero starts no run";
    EXPECT_EQ(g.room().count<o_hook>(), 2) << "and fires no hook";
    // Some of the drops come down on the walls within the view.
    EXPECT_GT(painted_wall_pixels(RenderedFrame(g)), 100);
}

// The shop parks its view low beside the hero, and the sheet is as large as the room.
TEST_F(Paint, TheSheetCoversTheShopsWholeParkedView) {
    enter_shop();
    g.run(2);
    ASSERT_DOUBLE_EQ(g.room().view.y, top());
    const RenderedFrame shot(g);
    for (const int y : {470, 490, 511}) EXPECT_TRUE(near_colour(shot.at(open_x, y), MAIN_COLOUR)) << y;
}

TEST_F(Paint, DropsSplatOnSolidBlocksAndThePaintShowsThroughTheirShapesOnly) {
    enter_shop();
    g.run(2);
    // Standing when the mask is made, the spike block gets a window of its shape.
    const double spike_y = top() + 247;  // between the first two rows of cells
    g.room().create<o_spike_block>(open_x, spike_y);
    sheet_lost_frame();
    g.frame();

    const double wall_y = top() + 150, air_y = top() + 400;
    const eng::Id on_wall = g.room().create<o_drop>(wall_x, wall_y)->id;
    const eng::Id on_spike = g.room().create<o_drop>(open_x, spike_y)->id;
    const eng::Id in_air = g.room().create<o_drop>(open_x, air_y)->id;
    // Paint that lands in the open is painted all the same, and hidden by the sheet.
    const double open_splat_x = 260, open_splat_y = top() + 470;
    g.room().create<o_splat>(open_splat_x, open_splat_y);

    // The drops splat in the frame's update and the splats are painted in its drawing.
    const RenderedFrame shot(g);
    EXPECT_FALSE(g.room().alive(on_wall));
    EXPECT_FALSE(g.room().alive(on_spike));
    EXPECT_TRUE(g.room().alive(in_air)) << "nothing solid where it flies";
    EXPECT_EQ(g.room().count<o_splat>(), 0);
    const eng::Colour paint = canvas().colour_change;
    EXPECT_TRUE(near_colour(shot.at(view_x(wall_x), view_y(wall_y)), paint, paint_tolerance));
    EXPECT_TRUE(near_colour(shot.at(view_x(open_x), view_y(spike_y)), paint, paint_tolerance));
    EXPECT_TRUE(near_colour(shot.at(view_x(open_splat_x), view_y(open_splat_y)), MAIN_COLOUR));
    EXPECT_TRUE(near_colour(shot.at(view_x(wall_x), view_y(wall_y + 100)), MAIN_COLOUR)) << "unpainted wall";
}

TEST_F(Paint, ASplatThatLandsWhileTheCanvasIsMadeIsPaintedInTheNextFrame) {
    enter_shop();
    g.run(2);
    const double wall_y = top() + 150;
    g.room().create<o_splat>(wall_x, wall_y);
    sheet_lost_frame();
    EXPECT_TRUE(canvas().surf);
    EXPECT_TRUE(canvas().mask_surf);
    EXPECT_EQ(canvas().marks.size(), 1u) << "waits while the sheet is being made";

    const RenderedFrame shot(g);
    EXPECT_EQ(g.room().count<o_splat>(), 0);
    EXPECT_TRUE(
        near_colour(shot.at(view_x(wall_x), view_y(wall_y)), canvas().colour_change, paint_tolerance));
}

TEST_F(Paint, TheCanvasAndItsMaskAreMadeAgainWhenTheRendererLosesThem) {
    enter_shop();
    g.run(2);
    const double first_y = top() + 150, second_y = top() + 350;
    for (const Uint32 reset_kind : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        g.room().create<o_splat>(wall_x, first_y);
        const RenderedFrame painted(g);
        ASSERT_TRUE(near_colour(painted.at(view_x(wall_x), view_y(first_y)), canvas().colour_change,
                                paint_tolerance));

        sheet_lost_frame(reset_kind);
        EXPECT_TRUE(canvas().surf) << reset_kind;
        EXPECT_TRUE(canvas().mask_surf) << reset_kind;

        // A clear sheet again, with its windows where the walls stand.
        g.room().create<o_splat>(wall_x, second_y);
        const RenderedFrame after(g);
        EXPECT_TRUE(near_colour(after.at(view_x(wall_x), view_y(first_y)), MAIN_COLOUR)) << reset_kind;
        EXPECT_TRUE(
            near_colour(after.at(view_x(wall_x), view_y(second_y)), canvas().colour_change, paint_tolerance))
            << reset_kind;
        g.run(2);
    }
}

}  // namespace
