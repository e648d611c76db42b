// The music and sound switches of the settings screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/palette.h"
#include "core/sound.h"
#include "engine/audio.h"
#include "menus/switches.h"
#include "play/overlay.h"
#include "play/run_state.h"
#include "save/save_store.h"
#include "test_switches_support.h"

using namespace switch_support;

namespace {

constexpr const char* music = "ms_music_0";

// The brightest colour drawn on the label, between the knob's two resting places.
eng::Colour label_colour(Screens& s, double dy) {
    s.g->game().tick(eng::InputSample{}, true);
    const auto file = s.g->save_dir() / "label.png";
    EXPECT_TRUE(s.g->game().save_screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* shot = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
    eng::Colour best{0, 0, 0};
    if (!shot) return best;
    const int cx = static_cast<int>(s.vx()), cy = static_cast<int>(s.vy(dy));
    for (int y = cy - 10; y <= cy + 10; ++y)
        for (int x = cx - 45; x <= cx + 45; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x], shot->format, &r, &g, &b,
                        &a);
            if (r + g + b > best.r + best.g + best.b) best = {r, g, b};
        }
    SDL_FreeSurface(shot);
    return best;
}

bool near(eng::Colour a, eng::Colour b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

}  // namespace

TEST(SettingSwitches, StandAtTheEndOfTheSavedSettingWithTheLabelLitWhenOn) {
    struct Case {
        int music;
        double knob_x;
        eng::Colour label;
    };
    for (const Case c : {Case{0, end_x, colour_n}, Case{1, -end_x, eng::c_white}}) {
        SCOPED_TRACE(c.music ? "music on" : "music off");
        Screens s({.music = c.music});
        s.open_settings();
        const auto* knob = s.g->room().first<o_button_slider_music>();
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->OFF_x, c.knob_x);
        EXPECT_EQ(knob->OFF_img, c.music);
        EXPECT_DOUBLE_EQ(process.audio->gain(music), c.music ? music_gain_on : 0);
        const eng::Colour drawn = label_colour(s, music_dy);
        EXPECT_TRUE(near(drawn, c.label)) << int(drawn.r) << "," << int(drawn.g) << "," << int(drawn.b);
    }
}

// The switches stand over the menu's dark overlay, never dimmed by it.
TEST(SettingSwitches, AreDrawnOverTheDarkOverlay) {
    Screens s({.music = 1});
    s.open_settings();
    overlay()->black_toggle = 1;
    s.g->run(40);
    const eng::Colour drawn = label_colour(s, music_dy);
    EXPECT_TRUE(near(drawn, eng::c_white)) << int(drawn.r) << "," << int(drawn.g) << "," << int(drawn.b);
}

// A tap on the knob and a tap on the track beside it both send the knob across, and the
// setting changes when it lands, 14 frames on; it is then saved and in force.
TEST(SettingSwitches, ATapOnTheKnobOrBesideItTogglesTheSettingWhenTheKnobLands) {
    struct Case {
        const char* name;
        bool is_music;
        int start;
        double tap_dx;  // from the switch's centre; the knob rests at +98 when off, -98 when on
    };
    for (const Case c : {Case{"music knob", true, 0, end_x}, Case{"music track", true, 0, 40},
                         Case{"sound knob", false, 1, -end_x}, Case{"sound track", false, 1, 60}}) {
        SCOPED_TRACE(c.name);
        Screens s({.music = c.is_music ? c.start : 1, .sound = c.is_music ? 1 : c.start});
        s.open_settings();
        const double dy = c.is_music ? music_dy : sound_dy;
        const char* key = c.is_music ? "MUSIC_ON" : "SOUND_ON";
        const int& global = c.is_music ? G.MUSIC_ON : G.SOUND_ON;
        const int flipped = 1 - c.start;
        SettingSwitch* sw = c.is_music
                                ? static_cast<SettingSwitch*>(s.g->room().first<o_button_slider_music>())
                                : s.g->room().first<o_button_slider_sound>();
        ASSERT_NE(sw, nullptr);

        s.g->tap(s.vx(c.tap_dx), s.vy(dy));
        s.g->run(12);
        EXPECT_EQ(global, c.start) << "still on its way";
        EXPECT_EQ(s.saved()[key], c.start);
        s.g->frame();
        EXPECT_EQ(sw->OFF_x, flipped ? -end_x : end_x);
        EXPECT_EQ(sw->OFF_img, flipped);
        EXPECT_EQ(global, flipped);
        EXPECT_EQ(SAV_MAP()[key], flipped);
        EXPECT_EQ(s.saved()[key], flipped);
        if (c.is_music) {
            EXPECT_DOUBLE_EQ(process.audio->gain(music), flipped ? music_gain_on : 0);
        }
    }
}

// With the menu shrunk away the switch is not there to touch, its knob included.
TEST(SettingSwitches, AShrunkSwitchIgnoresTaps) {
    Screens s({.music = 0});
    s.open_settings();
    run_state().menu.scale = 0;
    s.g->frame();
    for (const double dx : {end_x, 40.0}) s.g->tap(s.vx(dx), s.vy(music_dy));
    s.g->run(30);
    EXPECT_EQ(G.MUSIC_ON, 0);
    EXPECT_EQ(s.g->room().first<o_button_slider_music>()->OFF_x, end_x);
}

// With effects switched off, the next click on the switch is silent; switched on again, the
// click after is heard at its own gain.
TEST(SettingSwitches, TheSoundSwitchSilencesEffectsFromItsLanding) {
    Screens s({.sound = 1});
    s.open_settings();
    const double x = s.vx(-end_x), y = s.vy(sound_dy);
    s.g->tap(x, y);
    EXPECT_GT(process.audio->gain("sn_button"), 0) << "the click of the tap that turns it off";
    s.g->run(20);
    ASSERT_EQ(G.SOUND_ON, 0);
    s.g->tap(s.vx(end_x), y);
    EXPECT_EQ(process.audio->gain("sn_button"), 0);
    s.g->run(20);
    ASSERT_EQ(G.SOUND_ON, 1);
    s.g->tap(s.vx(-end_x), y);
    EXPECT_GT(process.audio->gain("sn_button"), 0);
}

// The knob follows a drag, grown, and decides by the side it is let go on: exactly the
// middle counts as off. It then completes the way to that end, and the setting it lands on
// is saved, also when that is the one it started from. A knob taken away and brought back to
// where it was gripped was dragged, not tapped: it stays.
TEST(SettingSwitches, ADraggedKnobSettlesOnTheSideItIsLetGoOn) {
    struct Case {
        const char* name;
        int start;
        double grip_dx, via_dx, let_go_dx;
        int ends;
    };
    for (const Case c : {Case{"from on to the middle", 1, -end_x, 0, 0, 0},
                         Case{"from off, back on its own side", 0, end_x, 30, 30, 0},
                         Case{"from off, over to the on side", 0, end_x, -10, -10, 1},
                         Case{"from off, across and back", 0, end_x, -end_x, end_x, 0}}) {
        SCOPED_TRACE(c.name);
        Screens s({.music = c.start});
        s.open_settings();
        auto* knob = s.g->room().first<o_button_slider_music>();
        ASSERT_NE(knob, nullptr);
        SAV_MAP()["COINS"] = 77;  // only in memory: shows whether the file is written again
        const double y = s.vy(music_dy);

        s.g->press(s.vx(c.grip_dx), y);
        s.g->move(s.vx(c.via_dx), y);
        ASSERT_TRUE(s.g->run_until([&] { return knob->OFF_x == c.via_dx; }, 120));
        s.g->move(s.vx(c.let_go_dx), y);
        ASSERT_TRUE(s.g->run_until([&] { return knob->OFF_x == c.let_go_dx; }, 120));
        EXPECT_GT(knob->OFF_scale, 1.2);
        s.g->release(s.vx(c.let_go_dx), y);
        ASSERT_TRUE(s.g->run_until([&] { return knob->knob == SettingSwitch::Knob::resting; }, 30));
        EXPECT_EQ(knob->OFF_x, c.ends ? -end_x : end_x);
        EXPECT_EQ(knob->OFF_img, c.ends);
        EXPECT_EQ(G.MUSIC_ON, c.ends);
        EXPECT_DOUBLE_EQ(process.audio->gain(music), c.ends ? music_gain_on : 0);
        const SaveMap file = s.saved();
        EXPECT_EQ(file["MUSIC_ON"], c.ends);
        EXPECT_EQ(file["COINS"], 77) << "saved when it landed";
        s.g->run(30);
        EXPECT_EQ(knob->OFF_scale, 1);
    }
}

// At half size, as drawn, each label stands clear of the knob at either end.
TEST(SettingSwitches, LabelsStandClearOfTheKnobs) {
    Screens s;
    const auto& knob = s.g->runtime().manifest().sprites.at(process.art.s_slider_off);
    const double knob_inner_edge = end_x - knob.frame_w * 0.5 / 2;
    for (const char* label : {"Music", "Sounds"}) {
        const double half_width = s.g->game().draw().text_width(process.art.fn_reason, label) * 0.5 / 2;
        EXPECT_GT(half_width, 20) << label << ": big enough to read";
        EXPECT_LT(half_width + 8, knob_inner_edge) << label;
    }
}
