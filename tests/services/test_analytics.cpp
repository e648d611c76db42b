// What reaches analytics.log in the save folder as the real game is played: who the game is,
// each start from the menu, and every lost run's score and reason, but nothing of the tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../menus/test_buttons_support.h"
#include "core/settings.h"
#include "play/death.h"
#include "play/hero.h"
#include "play/hook.h"
#include "play/run_state.h"
#include "services/analytics.h"

namespace {

using nlohmann::json;

// Each line must be a complete JSON value by itself: parse throws on anything else, which fails
// the test. A log that does not exist gives an empty list.
std::vector<json> log_lines(const GameHarness& g) {
    std::vector<json> lines;
    std::ifstream in(g.save_dir() / analytics_log_name);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// The events only, without the start line.
std::vector<json> logged_events(const GameHarness& g) {
    std::vector<json> events;
    for (const json& line : log_lines(g))
        if (!line.contains("start")) events.push_back(line);
    return events;
}

// The full shape of a logged event. Tests compare whole objects, so an extra or missing field in
// the log fails them.
json event(const char* category, const char* action, int value, const char* label) {
    return {{"category", category}, {"action", action}, {"value", value}, {"label", label}};
}

const json game_started = event("Player Actions", "Game Started", 0, "Game Started");

// The hero's position is in room coordinates and has to be converted to the view before it can be
// tapped.
void tap_hero(GameHarness& g) { g.tap(g.view_x(hero(g).x), g.view_y(hero(g).y)); }

TEST(AnalyticsLog, BeginsWithWhoTheGameIs) {
    GameHarness g;
    g.run(40);
    // Default settings supply the expected identifiers, so the test does not repeat their values.
    const GameSettings built_in;
    const std::vector<json> lines = log_lines(g);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (json{{"start",
                               {{"tracking_id", built_in.analytics_tracking_id},
                                {"app_name", "\xE2\x80\xA2 Vorlin \xE2\x80\xA2"},
                                {"version", "1.0.0"},
                                {"app_id", built_in.application_id}}}}));
}

// One way to lose a run: the mode and score to set up, the act that ends the run, and the action
// and reason the log must then show.
struct Loss {
    const char* name;
    bool time_mode;
    int score;
    std::function<void(GameHarness&)> bring_about;
    const char* action;
    const char* reason;
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Loss& l, std::ostream* os) { *os << l.name; }

class LostRun : public ::testing::TestWithParam<Loss> {};

TEST_P(LostRun, AppendsTheModesLossWithItsScoreThenTheReason) {
    const Loss& l = GetParam();
    GameHarness g;
    ASSERT_TRUE(g.enter_play(l.time_mode));
    // The hero must have settled before the score is set and the loss is brought about; the
    // assertion stops the test if that does not happen within the bound of 30.
    ASSERT_TRUE(g.run_until([] { return !run_state().hero_settling; }, 30));
    // Set directly instead of being earned, so the logged value can be compared with a known
    // number.
    run_controller()->SCORE = l.score;
    l.bring_about(g);
    ASSERT_TRUE(g.run_until([] { return run_controller()->ending != RunEnding::playing; }, 200));
    // Runs on a little after the end, so that a loss logged twice would show up in the exact
    // comparison below.
    g.run(5);
    // Order matters: first the mode's loss carrying the score, then the reason, whose value is 0
    // and whose label is the text.
    EXPECT_EQ(logged_events(g), (std::vector<json>{event("Game events", l.action, l.score, "Score"),
                                                   event("Game events", "Reason of Losing", 0, l.reason)}));
}

INSTANTIATE_TEST_SUITE_P(Losses, LostRun,
                         ::testing::Values(Loss{"classic_wrong_colour", false, 3, strike_wrong_colour,
                                                "Lose Classic Mode", "Wrong Color!"},
                                           Loss{"classic_fall_at_zero", false, 0,
                                                [](GameHarness&) { hooks_destroy_all(true); },
                                                "Lose Classic Mode", "Fallen"},
                                           Loss{"time_up", true, 2,
                                                [](GameHarness& g) {
                                                    // A nearly spent timer makes the run end by time
                                                    // within the 200 allowed above, without playing it
                                                    // out.
                                                    hero(g).LIFE_TIMER_START = 1;
                                                    hero(g).LIFE_TIMER = 3;
                                                },
                                                "Lose Time Mode", "Time's Up"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsLog, EveryStartFromTheMenuByATapOnTheHeroSendsGameStarted) {
    GameHarness g;
    g.run(40);
    // A new player has 1 here, and the tap would lead into the tutorial; -1 makes it an ordinary
    // start.
    G.TUTORIAL = -1;
    tap_hero(g);
    EXPECT_EQ(logged_events(g), std::vector<json>{game_started});

    g.run(30);
    // Returns to the menu for a second start. The fade has to finish before the room's name is
    // checked and the hero is tapped again.
    room_trans("r_menu_just", true);
    ASSERT_TRUE(g.run_until([] { return !room_fading(); }, 60));
    ASSERT_EQ(g.room().name(), "r_menu_just");
    g.run(40);
    tap_hero(g);
    // Two equal entries: a repeated start is logged again, not merged with the first.
    EXPECT_EQ(logged_events(g), (std::vector<json>{game_started, game_started}));
}

TEST(AnalyticsLog, TheTutorialsFirstLessonStartsAGameButItsDeathsSendNothing) {
    GameHarness g;
    g.run(40);
    // Guards the premise: if the tutorial were already done, the death below would be an ordinary
    // loss and would be logged.
    ASSERT_EQ(G.TUTORIAL, 1) << "a new player";
    tap_hero(g);
    EXPECT_EQ(logged_events(g), std::vector<json>{game_started});
    g.run(30);
    // A score and a reason are both given, so the silence that follows comes from the tutorial and
    // not from a lack of something to report.
    run_controller()->SCORE = 1;
    hero_dead("Smashed", true);
    g.run(120);
    EXPECT_EQ(logged_events(g), std::vector<json>{game_started});
}

}  // namespace

// The log starts again past a mebibyte, its older lines kept in one file beside it.
TEST(AnalyticsLog, PastItsCapTheLogStartsAgainKeepingOneOlderPart) {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/vorlin-log-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::filesystem::path log = dir / analytics_log_name, older = dir / "analytics.log.1";
    const std::string line =
        json{{"category", "Old"}, {"action", "Line"}, {"value", 0}, {"label", ""}}.dump() + "\n";
    // Filled until one more line would pass the cap, which leaves the file at or just below it
    // with less than one line of room.
    std::string full;
    while (full.size() + line.size() <= analytics_log_cap) full += line;
    { std::ofstream(log, std::ios::binary) << full; }
    { std::ofstream(older) << "older still\n"; }
    {
        // The block ends the game before the older part is read and the folder is removed.
        GameHarness g(1, dir);
        g.run(40);  // the start line no longer fits
        const std::vector<json> lines = log_lines(g);
        // A single line means the log was begun anew instead of being trimmed at the front.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].contains("start"));
    }
    std::ifstream in(older, std::ios::binary);
    // The older part equals the full log byte for byte, so the "older still" text that stood there
    // was replaced, not added to.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), full);
    std::filesystem::remove_all(dir);
}
