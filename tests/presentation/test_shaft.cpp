// The shaft behind the play, seen in screenshots of the real game whose shaft pictures are
// swapped for flat patterns of the same sizes: where each picture lands tells its scale. And
// the generated side decorations, which stand one above the other without a seam.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "atlas_pages.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "game_harness.h"
#include "play/colours.h"
#include "play/hero.h"
#include "play/hook.h"
#include "presentation/back_set.h"
#include "rendered_frame.h"

namespace {

using eng::draw_support::near_colour;

constexpr eng::Colour back_top_left{200, 0, 0}, back_top_right{0, 200, 0}, back_bottom_left{0, 0, 200},
    back_bottom_right{200, 200, 0};
// The strip: its top half and its bottom half, on the wall's side and on the far side.
constexpr eng::Colour gap_top_wall{220, 220, 0}, gap_top_far{220, 60, 0}, gap_bottom_wall{110, 220, 0};
constexpr eng::Colour classic_side{0, 255, 255}, time_side{255, 128, 0};
constexpr int side_marker_rows = 20;  // white rows on top of each decoration picture

using Painter = std::function<eng::Colour(int x, int y, int w, int h)>;

// The generated assets, with the shaft's pictures painted over by patterns of their sizes and
// the wall blocks made invisible, so the walls the backdrop draws show.
class PatternAssets {
public:
    PatternAssets() {
        char pattern[] = "/tmp/vorlin-shaft-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::filesystem::copy(VORLIN_TEST_ASSET_DIR, dir_, std::filesystem::copy_options::recursive);
        std::string error;
        manifest_ = *eng::load_manifest(dir_, error);
        pages_.emplace(dir_, manifest_);
        paint("b_main_back", [](int x, int y, int w, int h) {
            if (y < h / 2) return x < w / 2 ? back_top_left : back_top_right;
            return x < w / 2 ? back_bottom_left : back_bottom_right;
        });
        paint("b_gap", [](int x, int y, int w, int h) {
            return eng::Colour{static_cast<std::uint8_t>(y < h / 2 ? 220 : 110),
                               static_cast<std::uint8_t>(x < w / 2 ? 220 : 60), 0};
        });
        paint("b_mini_wall", [](int, int, int, int) { return eng::c_white; });
        paint("b_side_classic",
              [](int, int y, int, int) { return y < side_marker_rows ? eng::c_white : classic_side; });
        paint("b_side_time",
              [](int, int y, int, int) { return y < side_marker_rows ? eng::c_white : time_side; });
        paint("s_block", nullptr);
        pages_->save();
    }
    ~PatternAssets() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    // A null painter leaves the picture fully transparent.
    void paint(const std::string& sprite, const Painter& painter) {
        const eng::SpriteInfo* info = manifest_.sprite(sprite);
        ASSERT_NE(info, nullptr) << sprite;
        pages_->paint(*info, [&](int x, int y, int w, int h) {
            const eng::Colour c = painter ? painter(x, y, w, h) : eng::c_black;
            return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(painter ? 255 : 0)};
        });
    }

    std::filesystem::path dir_;
    eng::Manifest manifest_;
    std::optional<AtlasPages> pages_;
};

// Everything but the shaft hidden, for the next rendered frame.
void only_the_shaft(GameHarness& g) {
    for (const auto& i : g.room().instances())
        if (!dynamic_cast<o_back_set*>(i.get())) i->visible = false;
}

RenderedFrame shaft(GameHarness& g) {
    only_the_shaft(g);
    return RenderedFrame(g);
}

constexpr int left_decor_x = 33;  // the middle of the left decorations, 23 to 43

bool white(eng::Colour c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Where the first whole white marker of the left decorations starts, in view pixels.
std::optional<int> first_marker(const eng::draw_support::Shot& shot) {
    for (int y = 1; y < shot.height(); ++y)
        if (white(shot.at(left_decor_x, y)) && !white(shot.at(left_decor_x, y - 1))) return y;
    return std::nullopt;
}

// A point of a decoration's body, away from its marker.
eng::Colour side_body(const eng::draw_support::Shot& shot) {
    const int marker = first_marker(shot).value_or(0);
    return shot.at(left_decor_x, marker + 60);
}

class Shaft : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok());
        // Past the first-time cover, which darkens the whole view as it fades.
        ASSERT_TRUE(g.run_until([] { return process.main && process.main->FIRST_TIME_ALPHA == 0; }, 120));
        ASSERT_EQ(g.room().name(), "r_menu_just");
    }
    PatternAssets assets;
    GameHarness g{1, {}, assets.dir()};
};

TEST_F(Shaft, TheBackdropFillsTheViewAndTheStripsItsHeightBesideTheWalls) {
    const RenderedFrame shot = shaft(g);
    // 683 x 1024 at (384 / 683, 0.5): the picture's middle is the view's.
    EXPECT_TRUE(near_colour(shot.at(180, 240), back_top_left));
    EXPECT_TRUE(near_colour(shot.at(204, 240), back_top_right));
    EXPECT_TRUE(near_colour(shot.at(180, 272), back_bottom_left));
    EXPECT_TRUE(near_colour(shot.at(204, 272), back_bottom_right));
    EXPECT_TRUE(near_colour(shot.at(100, 505), back_bottom_left)) << "down to the view's bottom";

    // 84 x 1024 at (0.5, 0.5) from x 7, the wall's side of the picture next to the wall; the
    // right one mirrored from x 377.
    EXPECT_TRUE(near_colour(shot.at(10, 240), gap_top_wall));
    EXPECT_TRUE(near_colour(shot.at(10, 272), gap_bottom_wall));
    EXPECT_TRUE(near_colour(shot.at(46, 240), gap_top_far));
    EXPECT_TRUE(near_colour(shot.at(51, 240), back_top_left)) << "the strip ends at x 49";
    EXPECT_TRUE(near_colour(shot.at(373, 240), gap_top_wall));
    EXPECT_TRUE(near_colour(shot.at(337, 240), gap_top_far));
    EXPECT_TRUE(near_colour(shot.at(332, 240), back_top_right)) << "the strip starts at x 335";

    // The walls at scale 1, seven pixels each side.
    for (const int x : {0, 6, 377, 383}) EXPECT_TRUE(near_colour(shot.at(x, 300), eng::c_white)) << x;
}

TEST_F(Shaft, TheColourlessStateTurnsTheWallsNeutralAndNothingElse) {
    const struct {
        const char* what;
        int x, y;
    } points[] = {{"backdrop", 120, 400},
                  {"strip", 15, 400},
                  {"right strip", 369, 100},
                  {"decoration", left_decor_x, 0}};
    const RenderedFrame before = shaft(g);
    colourless_set();
    const RenderedFrame after = shaft(g);
    for (const int x : {3, 380}) {
        EXPECT_TRUE(near_colour(before.at(x, 300), eng::c_white)) << x;
        EXPECT_TRUE(near_colour(after.at(x, 300), colour_n)) << x;
    }
    for (const auto& p : points) {
        const int y = p.y ? p.y : first_marker(before).value_or(0) + 60;
        EXPECT_TRUE(near_colour(after.at(p.x, y), before.at(p.x, y), 0)) << p.what;
    }
    EXPECT_TRUE(near_colour(side_body(after), classic_side));
}

TEST_F(Shaft, TheDecorationsPictureFollowsTheModeInTheVeryNextFrame) {
    EXPECT_TRUE(near_colour(side_body(shaft(g)), classic_side));
    mode_game_change();
    EXPECT_TRUE(near_colour(side_body(shaft(g)), time_side));
    mode_game_change();
    EXPECT_TRUE(near_colour(side_body(shaft(g)), classic_side));
}

// 36 frames are 600 ms: the decorations slide 25 pixels down, wrapping every 220.
TEST_F(Shaft, InMenuModeTheDecorationsSlideDownByThemselves) {
    const std::optional<int> before = first_marker(shaft(g));
    g.run(35);
    const std::optional<int> after = first_marker(shaft(g));
    ASSERT_TRUE(before && after);
    const int moved = ((*after - *before) % 220 + 220) % 220;
    EXPECT_NEAR(moved, 25, 1);
}

TEST_F(Shaft, InPlayTheDecorationsStayWithTheRoomAsTheCameraClimbs) {
    ASSERT_TRUE(g.enter_empty_play());
    const double top_before = g.room().view.y;
    const std::optional<int> before = first_marker(shaft(g));
    o_hero* hero = g.room().first<o_hero>();
    ASSERT_NE(hero, nullptr);
    // Let go of its ropes and lifted, with nothing about to crush it.
    hooks_destroy_all(true);
    for (int i = 0; i < 30; ++i) {
        g.room().world().set_velocity(hero->body, {0, -600});
        g.room().destroy_all<o_block_colour>();
        g.frame();
    }
    const double climbed = top_before - g.room().view.y;
    const std::optional<int> after = first_marker(shaft(g));
    ASSERT_GT(climbed, 100) << "the camera should have followed the hero up";
    ASSERT_TRUE(before && after);
    // In the room, the marker is where it was: on screen it moved down by the climb.
    const int in_room_before = static_cast<int>(std::lround(*before + top_before));
    const int in_room_after = static_cast<int>(std::lround(*after + g.room().view.y));
    const int drift = ((in_room_after - in_room_before) % 220 + 220) % 220;
    EXPECT_TRUE(drift <= 1 || drift >= 219) << "drifted " << drift << " pixels in the room";
}

// A decoration picture is one tile of a column: a mark that reaches its top or bottom edge
// would be cut in two where tiles meet, unless it runs the whole height, as a rail does.
TEST(ShaftArt, NoDecorationMarkIsCutWhereTheTilesMeet) {
    std::string error;
    const std::optional<eng::Manifest> manifest = eng::load_manifest(VORLIN_TEST_ASSET_DIR, error);
    ASSERT_TRUE(manifest) << error;
    for (const char* name : {"b_side_classic", "b_side_time"}) {
        const eng::SpriteInfo* info = manifest->sprite(name);
        ASSERT_NE(info, nullptr) << name;
        const Image strip = AtlasPages(VORLIN_TEST_ASSET_DIR, *manifest).strip(*info);
        ASSERT_TRUE(strip) << name;
        SDL_Surface* s = strip.get();
        const auto alpha = [&](int x, int y) {
            return static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
        };
        for (int x = 0; x < s->w; ++x) {
            if (alpha(x, 0) == 0 && alpha(x, s->h - 1) == 0) continue;
            int gaps = 0;
            for (int y = 0; y < s->h; ++y) gaps += alpha(x, y) == 0;
            EXPECT_EQ(gaps, 0) << name << ": the mark at x " << x << " ends in the open";
        }
    }
}

}  // namespace
