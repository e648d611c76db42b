// Rewarded videos through the real game, with a scripted advertising network in place of the
// phone's: the advert controller's answers, the reward button that depends on them, the award
// they lead to and the music while a video shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "menus/advert_control.h"
#include "menus/buttons_corner.h"
#include "menus/buttons_screen.h"
#include "play/run_state.h"
#include "presentation/effects.h"
#include "save/save_store.h"
#include "services/adverts.h"
#include "services/services.h"
#include "test_buttons_support.h"

namespace {

using nlohmann::json;

// The one track whose gain music_gain() reads, so the silence and return around a video are judged
// on this track alone.
constexpr const char* music = "ms_music_0";

// The phone's network, as the test scripts it, in place of the desktop's none.
ScriptedAdverts& install_network() {
    // The reference is taken before the move, because scripted is null afterwards. The object then
    // belongs to services(), so the reference holds only until adverts is replaced.
    auto scripted = std::make_unique<ScriptedAdverts>();
    ScriptedAdverts& network = *scripted;
    services().adverts = std::move(scripted);
    return network;
}

// Queues an answer and lets the advert controller take it.
void answer(GameHarness& g, ScriptedAdverts& network, json event) {
    // The answer is only queued here; the frame that follows is what lets the controller act on
    // it, so checks can come straight after this helper returns.
    network.answer(std::move(event));
    g.frame();
}

json event(const char* type, bool value) { return {{"type", type}, {"value", value}}; }
json event(const char* type) { return {{"type", type}}; }

// Counts over the whole log, so the result only grows within a test; to see what one step added,
// take the count before it. Every logged call must carry an "op", as a const json may not be
// indexed by a missing key.
int calls(const std::string& op) {
    int n = 0;
    for (const json& c : services().advert_calls) n += c["op"] == op;
    return n;
}

// The empty check comes first because back() on an empty list is undefined.
std::string last_debug_line() {
    const json& lines = services().debug_lines;
    return lines.empty() ? "" : lines.back().get<std::string>();
}

// Searches the runtime's globals rather than the room's instances; the cast gives null for other
// types, which are passed over.
objControlADVERT& advert_controller(GameHarness& g) {
    for (const auto& global : g.runtime().globals())
        if (auto* controller = dynamic_cast<objControlADVERT*>(global.get())) return *controller;
    // With no object to refer to, throwing makes the test fail here, since GoogleTest reports an
    // escaped exception as a failure.
    throw std::logic_error("no advert controller");
}

double music_gain() { return process.audio->gain(music); }

TEST(AdvertController, StartsTheNetworkOnceAndLivesThroughEveryRoom) {
    GameHarness g;
    g.run(40);
    ASSERT_EQ(g.room().name(), "r_menu_just");
    // The whole entry is compared, so an extra or missing field fails too, and it must be the
    // first call logged.
    EXPECT_EQ(
        g.state()["adverts"][0],
        (json{{"op", "initialise"}, {"publisher_id", GameSettings{}.advert_publisher_id}, {"mode", 0}}));
    EXPECT_EQ(g.state()["instances"]["objControlADVERT"], 1);
    EXPECT_EQ(advert_controller(g).PAUSE_FIX, 0) << "the pause workaround is iOS's";
    ASSERT_TRUE(g.enter_play());
    EXPECT_EQ(g.state()["instances"]["objControlADVERT"], 1);
    // Counted after the change of room, so a second start on entering play would show as 2.
    EXPECT_EQ(calls("initialise"), 1);
    EXPECT_EQ(calls("request_reward_video"), 0) << "a desktop has no videos to ask for";
}

TEST(RewardButton, OnADesktopOpensTheAwardScreenAtOnceWithTheBurstAboveTheMenusCentre) {
    GameHarness g;
    ASSERT_TRUE(g.enter_empty_play());
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    ASSERT_EQ(count_of<o_button_award>(g), 1) << "offered with no video loaded";
    tap_at(g, layout::award);
    EXPECT_EQ(overlay_screen(), Screen::award);
    EXPECT_EQ(calls("show_reward_video"), 0);
    const o_eff_reward_explosion* burst = g.room().first<o_eff_reward_explosion>();
    ASSERT_NE(burst, nullptr);
    // 192 is half of the view's 384 units; the height is taken from the menu itself, 32 units
    // above its position.
    EXPECT_EQ(burst->x, 192);
    EXPECT_EQ(burst->y, run_state().menu.y - 32);
}

TEST(RewardButton, WhereVideosAreServedIsOfferedOnlyOnceOneHasLoaded) {
    for (const bool loaded : {true, false}) {
        GameHarness g;
        // Installed before play is entered, so that the request made at the room's start reaches
        // the scripted network.
        ScriptedAdverts& network = install_network();
        ASSERT_TRUE(g.enter_empty_play());
        EXPECT_GE(calls("request_reward_video"), 1) << "the play room's start asks for a video";
        // The answer is given before the run ends, so the game-over menu comes up with
        // reward_loaded already settled.
        answer(g, network, event(advert_event::video_loaded, loaded));
        EXPECT_EQ(G.reward_loaded, loaded);
        EXPECT_EQ(last_debug_line(), loaded ? "Reward loaded!" : "Reward failed to load!");
        ASSERT_TRUE(game_over_by_wrong_colour(g));
        EXPECT_EQ(count_of<o_button_award>(g), loaded ? 1 : 0) << "loaded " << loaded;
    }
}

TEST(RewardButton, ShowsTheVideoWhoseGrantedRewardOpensTheAwardOnceARoom) {
    GameHarness g;
    ScriptedAdverts& network = install_network();
    ASSERT_TRUE(g.enter_empty_play());
    answer(g, network, event(advert_event::video_loaded, true));
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    tap_at(g, layout::award);
    // Unlike on a desktop, the tap only asks for the video: the screen stays at game over until a
    // granted reward_result arrives.
    EXPECT_EQ(calls("show_reward_video"), 1);
    EXPECT_EQ(count_of<o_button_award>(g), 1) << "the button stays while the video plays";
    EXPECT_EQ(overlay_screen(), Screen::game_over);

    answer(g, network, event(advert_event::video_shown));
    EXPECT_EQ(music_gain(), 0);
    answer(g, network, event(advert_event::reward_result, false));
    EXPECT_EQ(last_debug_line(), "NO Reward!");
    EXPECT_EQ(overlay_screen(), Screen::game_over);
    EXPECT_EQ(count_of<o_button_award>(g), 1) << "the player may try again";
    EXPECT_EQ(menu(g).COINS_AWARDED, 0);

    // The grant comes with no second tap and before video_hidden, so the award opens while the
    // music is still silent.
    answer(g, network, event(advert_event::reward_result, true));
    EXPECT_EQ(overlay_screen(), Screen::award);
    EXPECT_EQ(menu(g).COINS_AWARDED, 1);
    EXPECT_EQ(count_of<o_par_menu_buttons>(g), 0);
    EXPECT_EQ(count_of<o_eff_reward_explosion>(g), 1);
    answer(g, network, event(advert_event::video_hidden));
    EXPECT_EQ(music_gain(), music_gain_on);

    // Read once the award screen is already open, so the 50 coins are shown to be paid from the
    // tap onwards and not on opening.
    const int coins = sv_coins_get();
    g.tap(192, 300);
    ASSERT_TRUE(g.run_until([] { return overlay_screen() == Screen::game_over; }, 40));
    EXPECT_EQ(sv_coins_get(), coins + 50);
    EXPECT_EQ(count_of<o_button_award>(g), 0) << "one reward a room";
    ASSERT_TRUE(menu_at_rest(g));

    // A visit to the shop keeps the room, award and all.
    tap_at(g, layout::shop);
    ASSERT_TRUE(arrived(g, "r_shop_skin"));
    g.run(30);
    tap_corner(g);
    ASSERT_TRUE(arrived(g, "r_game"));
    EXPECT_EQ(menu(g).COINS_AWARDED, 1);

    // A restart builds the room afresh; the last answer still stands, as none came since.
    const int requests = calls("request_reward_video");
    restart_room();
    ASSERT_TRUE(arrived(g, "r_game"));
    // Compared with the count taken just before the restart, as earlier rooms have already made
    // requests of their own.
    EXPECT_GT(calls("request_reward_video"), requests);
    EXPECT_TRUE(G.reward_loaded);
    ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling; }, 30));
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    // Offered again although a reward was taken before, since the limit of one belongs to the room
    // and this is a new one.
    EXPECT_EQ(count_of<o_button_award>(g), 1);
}

TEST(AdvertController, TheMusicComesBackAfterAVideoOnlyWhenThePlayerHasItOn) {
    for (const int music_on : {1, 0}) {
        GameHarness g;
        ScriptedAdverts& network = install_network();
        g.run(40);
        // The saved setting and the playing gain are set together. With music_on 0 the gain must
        // still be 0 after video_hidden, so hiding a video may not simply turn the music up.
        sv_sound_set(music_on, true);
        music_set_on(music_on == 1);  // as the music switch leaves it
        answer(g, network, event(advert_event::video_shown));
        EXPECT_EQ(music_gain(), 0);
        answer(g, network, event(advert_event::video_hidden));
        EXPECT_EQ(music_gain(), music_on ? music_gain_on : 0) << "music on " << music_on;
    }
}

TEST(AdvertController, AnswersWithoutDataOrOfOtherTypesAreLoggedAndChangeNothing) {
    struct Case {
        json event;
        // Compared whole and in order: data that is not an object gives one line, while an object
        // is first logged in full and a known type adds its own line.
        std::vector<std::string> lines;  // the debug lines it writes
        bool reward_loaded;              // afterwards, from false
    };
    // Held as std::string so that they can be joined to the literals below with +.
    const std::string loaded = advert_event::video_loaded, reward = advert_event::reward_result;
    // Keys are written in alphabetical order, so "type" comes before "value" in the expected text.
    // A value of 1 counts as loaded, while "yes" does not, and a reward with no value is not
    // granted.
    const Case cases[] = {
        {json(), {"Advert event data is corrupt"}, 0},
        {json("rewardedvideo_loaded"), {"Advert event data is corrupt"}, 0},
        {{{"value", true}}, {R"(Advert event: {"value":true})"}, 0},
        {{{"type", "interstitial_loaded"}, {"value", true}},
         {R"(Advert event: {"type":"interstitial_loaded","value":true})"},
         0},
        {{{"type", 7}, {"value", true}}, {R"(Advert event: {"type":7,"value":true})"}, 0},
        {{{"type", "\xFF"}}, {"Advert event: {\"type\":\"\xEF\xBF\xBD\"}"}, 0},  // not UTF-8
        {{{"type", reward}}, {R"(Advert event: {"type":")" + reward + R"("})", "NO Reward!"}, 0},
        {{{"type", loaded}, {"value", "yes"}},
         {R"(Advert event: {"type":")" + loaded + R"(","value":"yes"})", "Reward failed to load!"},
         0},
        {{{"type", loaded}, {"value", 1}},
         {R"(Advert event: {"type":")" + loaded + R"(","value":1})", "Reward loaded!"},
         1},
        {{{"type", advert_event::video_clicked}},
         {R"(Advert event: {"type":")" + std::string(advert_event::video_clicked) + R"("})",
          "Reward clicked!"},
         0},
    };
    GameHarness g;
    ScriptedAdverts& network = install_network();
    ASSERT_TRUE(g.enter_empty_play());
    // The cases run with the game-over menu up, where a reward wrongly granted would show as a
    // change of screen.
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    for (const Case& c : cases) {
        // Reset for each case, because the one with value 1 leaves it true and would spoil the
        // cases after it.
        G.reward_loaded = false;
        // The log already holds lines from the start of the game and from earlier cases, so only
        // those from this index on belong to the case.
        const size_t before = services().debug_lines.size();
        answer(g, network, c.event);
        const json& lines = services().debug_lines;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), c.lines)
            << c.event.dump();
        EXPECT_EQ(G.reward_loaded, c.reward_loaded) << c.event.dump();
        EXPECT_EQ(overlay_screen(), Screen::game_over) << c.event.dump();
        EXPECT_EQ(menu(g).COINS_AWARDED, 0) << c.event.dump();
    }
}

TEST(AdvertController, OnIOSRunsTheResumeFixOnTheFourthUpdateAfterAPauseAndOnce) {
    GameHarness g;
    ScriptedAdverts& network = install_network();
    g.run(5);
    objControlADVERT& controller = advert_controller(g);
    network.paused = true;
    g.run(3);
    EXPECT_EQ(controller.PAUSE_FIX, 0) << "off where the workaround is not wanted";

    controller.PAUSE_FIX = 1;  // as iOS starts it
    // The network is still paused from above, so a single frame is enough to take the value from 1
    // to 5.
    g.frame();
    EXPECT_EQ(controller.PAUSE_FIX, 5);
    network.paused = false;
    // From 5 back to 1 is four steps: three updates must pass without the fix, and the next one
    // runs it.
    for (int update = 1; update <= 3; ++update) {
        g.frame();
        EXPECT_EQ(calls("resume_fix"), 0) << "update " << update;
    }
    g.frame();
    EXPECT_EQ(calls("resume_fix"), 1);
    g.run(30);
    EXPECT_EQ(calls("resume_fix"), 1);
    // Back at the value from which a pause took it to 5, not at 0, where a pause had no effect.
    EXPECT_EQ(controller.PAUSE_FIX, 1);
}

}  // namespace
