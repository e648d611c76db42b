// A lost window or a trip to the background, sent as SDL events through the real adapter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/layout.h"
#include "engine/sdl_input.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "save/save_store.h"
#include "test_buttons_support.h"

namespace {

void push_focus_lost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void push_app_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

std::string save_text(GameHarness& g) {
    std::ifstream in(g.save_dir() / "SAV.sav");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Interruptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // One frame with what SDL has queued, as the desktop loop reads it.
    void polled_frame(GameHarness& g) {
        eng::InputSample s;
        sdl.poll(s, eng::ScreenMap({window_w, window_h}, {window_w, window_h}, {view_w, desktop_view_h}));
        g.game().tick(s, false);
    }

    eng::SdlInput sdl{desktop_keys()};
};

void expect_paused_and_saved(GameHarness& g) {
    EXPECT_EQ(overlay_screen(), Screen::pause);
    EXPECT_EQ(g.room().world().update_rate(), 0);
    EXPECT_EQ(count_of<o_button_fast_menu>(g), 0);
    EXPECT_EQ(count_of<o_button_play>(g), 1);
    EXPECT_EQ(sounds_named("sn_button"), 0);
    EXPECT_NE(save_text(g).find("\"COINS\":321"), std::string::npos) << save_text(g);
}

}  // namespace

TEST_F(Interruptions, ALostFocusPausesARunAndWritesTheSaveAndOnlyAPressResumes) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    sv_coins_set(321);  // picked up in this run: the map has it, the file not yet
    push_focus_lost();
    polled_frame(g);
    expect_paused_and_saved(g);

    // Coming back changes nothing, however long the player was away.
    const double hero_y = hero(g).y;
    push_app_event(SDL_APP_DIDENTERFOREGROUND);
    polled_frame(g);
    g.run(300);
    EXPECT_EQ(overlay_screen(), Screen::pause);
    EXPECT_EQ(hero(g).y, hero_y);
    EXPECT_EQ(g.room().name(), "r_game");

    ASSERT_TRUE(menu_at_rest(g));
    tap_at(g, layout::play);
    g.run(2);
    EXPECT_EQ(overlay_screen(), Screen::none);
    EXPECT_NE(g.room().world().update_rate(), 0);
}

// A phone announces the background from SDL's event filter: the pause and the save happen
// before another frame runs, and the same event read again from the queue does not act as a
// second back key (which would go home).
TEST_F(Interruptions, TheBackgroundPausesAtOnceFromTheEventFilter) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    sdl.answer_background_at_once([&] { g.game().interrupt(); });
    sv_coins_set(321);
    push_app_event(SDL_APP_WILLENTERBACKGROUND);
    expect_paused_and_saved(g);
    push_app_event(SDL_APP_DIDENTERBACKGROUND);
    polled_frame(g);
    g.run(60);
    EXPECT_EQ(g.room().name(), "r_game");
    EXPECT_EQ(overlay_screen(), Screen::pause);
}

// Nothing pauses outside a run, but what the save holds is written all the same.
TEST_F(Interruptions, OutsideARunOnlyTheSaveIsWritten) {
    GameHarness g;
    g.run(40);
    ASSERT_EQ(g.room().name(), "r_menu_just");
    sv_coins_set(321);
    push_focus_lost();
    polled_frame(g);
    g.run(60);
    EXPECT_FALSE(g.runtime().quitting());
    EXPECT_EQ(g.room().name(), "r_menu_just");
    EXPECT_EQ(overlay_screen(), Screen::none);
    EXPECT_NE(save_text(g).find("\"COINS\":321"), std::string::npos);

    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    push_focus_lost();
    polled_frame(g);
    g.run(60);
    EXPECT_EQ(g.room().name(), "r_game");
    EXPECT_EQ(overlay_screen(), Screen::game_over);
}
