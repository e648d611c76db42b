// The generated asset folder against what the game asks of it: every name it looks up, strips
// laid out the way the drawing code cuts them, and sounds the mixer can play cleanly.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "atlas_pages.h"
#include "core/art.h"
#include "core/layout.h"
#include "engine/assets.h"
#include "engine/sound_file.h"

namespace {

const std::filesystem::path asset_dir = VORLIN_TEST_ASSET_DIR;

eng::Manifest manifest() {
    std::string error;
    auto m = eng::load_manifest(asset_dir, error);
    if (!m) ADD_FAILURE() << error;
    return m.value_or(eng::Manifest{});
}

// A sprite's frames side by side as straight RGBA bytes.
Image rgba_strip(const eng::SpriteInfo& s) {
    static const AtlasPages pages(asset_dir, manifest());
    return pages.strip(s);
}

int alpha_at(const SDL_Surface& image, int x, int y) {
    return static_cast<const unsigned char*>(image.pixels)[y * image.pitch + x * 4 + 3];
}

const eng::SoundInfo* sound(const eng::Manifest& m, const std::string& name) {
    const auto it =
        std::find_if(m.sounds.begin(), m.sounds.end(), [&](const auto& s) { return s.name == name; });
    return it == m.sounds.end() ? nullptr : &*it;
}

}  // namespace

TEST(GeneratedAssets, EverySpriteAndFontTheGameLooksUpIsThere) {
    const eng::Manifest m = manifest();
    const Art art = Art::from(m);
#define VORLIN_EXPECT_FOUND(name) EXPECT_GE(art.name, 0) << #name " is missing";
    VORLIN_SPRITES(VORLIN_EXPECT_FOUND)
    VORLIN_FONTS(VORLIN_EXPECT_FOUND)
#undef VORLIN_EXPECT_FOUND
    for (const auto& f : m.fonts) EXPECT_TRUE(std::filesystem::is_regular_file(asset_dir / f.file)) << f.file;
}

// Every name the game looks up maps to a region on a page for each of its frames, and no
// two regions overlap, nor overlap the white square that lines and filled shapes are drawn from.
TEST(GeneratedAssets, EveryLookedUpSpriteMapsToItsOwnRegionsOfTheAtlas) {
    const eng::Manifest m = manifest();
    ASSERT_FALSE(m.pages.empty());
    ASSERT_TRUE(m.white);
    std::vector<SDL_Point> page_sizes;
    for (const eng::AtlasPage& info : m.pages) {
        const Image page(IMG_Load((asset_dir / info.file).c_str()), SDL_FreeSurface);
        ASSERT_TRUE(page) << info.file;
        EXPECT_EQ(page->w, info.width) << info.file;
        EXPECT_EQ(page->h, info.height) << info.file;
        page_sizes.push_back({page->w, page->h});
    }
    struct Region {
        std::string what;
        int page;
        SDL_Rect rect;
    };
#define VORLIN_EXPECT_REGIONS(name)                                               \
    if (const eng::SpriteInfo* s = m.sprite(#name))                               \
        EXPECT_EQ(s->spots.size(), static_cast<std::size_t>(s->frames)) << #name; \
    else                                                                          \
        ADD_FAILURE() << #name " has no region";
    VORLIN_SPRITES(VORLIN_EXPECT_REGIONS)
#undef VORLIN_EXPECT_REGIONS
    std::vector<Region> regions{{"the white square", m.white->page, {m.white->x, m.white->y, 2, 2}}};
    for (const eng::SpriteInfo& s : m.sprites) {
        EXPECT_TRUE(s.origin_x >= 0 && s.origin_x <= s.frame_w && s.origin_y >= 0 && s.origin_y <= s.frame_h)
            << s.name << " has its origin outside the frame";
        for (std::size_t i = 0; i < s.spots.size(); ++i)
            regions.push_back({s.name + " frame " + std::to_string(i),
                               s.spots[i].page,
                               {s.spots[i].x, s.spots[i].y, s.frame_w, s.frame_h}});
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& a = regions[i];
        const SDL_Point size = page_sizes.at(static_cast<std::size_t>(a.page));
        EXPECT_TRUE(a.rect.x >= 0 && a.rect.y >= 0 && a.rect.x + a.rect.w <= size.x &&
                    a.rect.y + a.rect.h <= size.y)
            << a.what << " lies off its page";
        for (std::size_t j = i + 1; j < regions.size(); ++j)
            if (regions[j].page == a.page) {
                EXPECT_FALSE(SDL_HasIntersection(&a.rect, &regions[j].rect))
                    << a.what << " overlaps " << regions[j].what;
            }
    }
}

// The shop shows the padlock as the strip's last picture, after one eye per skin.
TEST(GeneratedAssets, TheEyeStripEndsWithThePadlockAfterTheFortyFiveEyes) {
    const eng::Manifest m = manifest();
    const eng::SpriteInfo* eyes = m.sprite("s_skin_eye");
    ASSERT_TRUE(eyes);
    EXPECT_EQ(eyes->frames, 45 + 1);
}

// Menu pictures as the game uses them: shown at half size, a button hit anywhere in its
// picture placed around its origin.
constexpr double menu_scale = 0.5;

const std::vector<std::string> menu_buttons = {
    "s_button_restart",      "s_button_play",       "s_button_home",      "s_button_book",
    "s_button_settings",     "s_button_shop",       "s_button_board",     "s_button_achievement",
    "s_button_leader",       "s_button_share",      "s_button_like",      "s_button_award",
    "s_button_company",      "s_button_fast_menu",  "s_button_fast_back", "s_button_slider_music",
    "s_button_slider_sound", "s_button_mode_slider"};

TEST(GeneratedAssets, MenuButtonsStandOnTheirCentresWithNothingCutAtTheEdges) {
    const eng::Manifest m = manifest();
    constexpr int faint = 8;  // of 255: the last wisp of a soft shadow
    for (const std::string& name : menu_buttons) {
        const eng::SpriteInfo* s = m.sprite(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->origin_x, s->frame_w / 2.0) << name;
        EXPECT_EQ(s->origin_y, s->frame_h / 2.0) << name;
        const Image image = rgba_strip(*s);
        ASSERT_TRUE(image);
        int edge = 0;
        for (int x = 0; x < s->frame_w; ++x)
            edge = std::max({edge, alpha_at(*image, x, 0), alpha_at(*image, x, s->frame_h - 1)});
        for (int y = 0; y < s->frame_h; ++y)
            edge = std::max({edge, alpha_at(*image, 0, y), alpha_at(*image, s->frame_w - 1, y)});
        EXPECT_LE(edge, faint) << name << " is cut off at its picture's edge";
    }
}

// The row below the hero stands 64 pixels apart: wider pictures would take each other's taps.
TEST(GeneratedAssets, TheButtonRowTakesNoTapMeantForItsNeighbour) {
    constexpr double row_step = 64;
    const eng::Manifest m = manifest();
    for (const char* name :
         {"s_button_home", "s_button_book", "s_button_settings", "s_button_shop", "s_button_board"}) {
        const eng::SpriteInfo* s = m.sprite(name);
        ASSERT_TRUE(s) << name;
        EXPECT_LE(s->frame_w * menu_scale, row_step) << name;
    }
}

// The knob and the mode switch's tap ends sit 98 view pixels either side of the centre, with
// grip squares 24 pixels each way, whatever the track's size: the track must reach past them.
TEST(GeneratedAssets, SwitchTracksReachPastTheirKnobsAndTapEnds) {
    constexpr double travel = 98, grip = 24;
    const eng::Manifest m = manifest();
    const eng::SpriteInfo* knob = m.sprite("s_slider_off");
    ASSERT_TRUE(knob);
    const double knob_half = knob->frame_w * menu_scale / 2;
    for (const char* name : {"s_button_slider_music", "s_button_slider_sound", "s_button_mode_slider"}) {
        const eng::SpriteInfo* s = m.sprite(name);
        ASSERT_TRUE(s) << name;
        const double half_w = s->frame_w * menu_scale / 2, half_h = s->frame_h * menu_scale / 2;
        EXPECT_GE(half_w, travel + grip) << name;
        EXPECT_GE(half_h, grip) << name;
        if (std::string(name) != "s_button_mode_slider") {
            EXPECT_GE(half_w, travel + knob_half) << name;
        }
    }
}

// The shop's active zone is drawn 6 wide and 3.5 high from its top-left corner at 80 pixels
// above the anchor, and must cover the view's width and the cells' bodies in all three rows
// (the lowest row's centres 112 below the anchor). A tap anywhere on a cell's body must find
// that cell, and no tap may find two, whose centres are 80 pixels apart. Neither may show.
TEST(GeneratedAssets, TheShopZoneCoversTheGridAndATapFindsOneCell) {
    constexpr double zone_top = -80, bottom_row = 112, cell_step = 80;
    const eng::Manifest m = manifest();
    const eng::SpriteInfo* zone = m.sprite("s_active_shope_zone");
    const eng::SpriteInfo* probe = m.sprite("s_click_shop");
    const eng::SpriteInfo* body = m.sprite("s_hero");
    ASSERT_TRUE(zone && probe && body);
    const double body_half = body->frame_h * menu_scale / 2;
    EXPECT_EQ(zone->origin_x, 0);
    EXPECT_EQ(zone->origin_y, 0);
    EXPECT_GE(zone->frame_w * 6.0, view_w);
    EXPECT_GE(zone_top + zone->frame_h * 3.5, bottom_row + body_half);
    EXPECT_EQ(probe->origin_x, probe->frame_w / 2.0);
    EXPECT_EQ(probe->origin_y, probe->frame_h / 2.0);
    EXPECT_LT(probe->frame_w, cell_step);
    EXPECT_LT(probe->frame_h, cell_step);
    EXPECT_GE(probe->frame_w, 2 * body_half);
    EXPECT_GE(probe->frame_h, 2 * body_half);
    for (const eng::SpriteInfo* s : {zone, probe}) {
        const Image image = rgba_strip(*s);
        ASSERT_TRUE(image);
        int most = 0;
        for (int y = 0; y < image->h; ++y)
            for (int x = 0; x < image->w; ++x) most = std::max(most, alpha_at(*image, x, y));
        EXPECT_EQ(most, 0) << s->name << " would show";
    }
}

TEST(GeneratedAssets, SoundsAreShortUnclippedAndTheMusicLoopsWithoutAClick) {
    const eng::Manifest m = manifest();
    const std::vector<std::string> effects = {
        "sn_button",      "sn_coin",       "sn_colour_dance", "sn_cut",        "sn_dead_0",     "sn_dead_1",
        "sn_game_start",  "sn_hero_hit_0", "sn_hero_hit_1",   "sn_hero_hit_2", "sn_hero_hit_3", "sn_hook_fix",
        "sn_hook_shoot",  "sn_perk",       "sn_perk_fast",    "sn_perk_jump",  "sn_score",      "sn_skin_buy",
        "sn_skin_denied", "sn_tut_bad",    "sn_tut_good"};
    const auto read = [&](const std::string& name) {
        const eng::SoundInfo* info = sound(m, name);
        EXPECT_TRUE(info) << name << " is missing";
        std::string error;
        auto decoded = info ? eng::read_sound(asset_dir / info->file, error) : std::nullopt;
        EXPECT_TRUE(!info || decoded) << name << ": " << error;
        return decoded;
    };
    const auto peak = [](const eng::PcmSound& w) {
        int p = 0;
        for (const auto v : w.samples) p = std::max(p, std::abs(static_cast<int>(v)));
        return p;
    };
    constexpr int full_scale = 32767;
    for (const std::string& name : effects) {
        const auto decoded = read(name);
        if (!decoded) continue;
        EXPECT_LT(decoded->samples.size(), decoded->sample_rate / 2u)
            << name << " is longer than half a second";
        EXPECT_LT(peak(*decoded), full_scale) << name << " clips";
        EXPECT_LT(std::abs(decoded->samples.front()), full_scale / 100) << name << " starts with a click";
    }
    const auto music = read("ms_music_0");
    ASSERT_TRUE(music);
    const double seconds = static_cast<double>(music->samples.size()) / music->sample_rate;
    EXPECT_TRUE(seconds >= 30 && seconds <= 60) << seconds << " s";
    EXPECT_LT(peak(*music), full_scale);
    // Round the loop point, the step from the last sample to the first is an ordinary one.
    const int seam = std::abs(music->samples.front() - music->samples.back());
    EXPECT_LT(seam, peak(*music) / 20);
}
