// What the game posts to the phone's game service on each platform, what it does with the
// service's answers, where the Android identifiers come from, and the desktop's own board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/progress_problems.h"
#include "core/settings.h"
#include "services/achievements.h"
#include "services/game_services.h"
#include "services/local_board.h"
#include "services/services.h"
#include "shell/start_settings.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;

// Services speaking to a signed-in service on the given platform, with Android identifiers
// that tell themselves apart from the iOS ones.
Services on(GamePlatform platform) {
    Services s;
    s.game = std::make_unique<ScriptedGameServices>();
    s.platform = platform;
    // Default settings give the built-in identifiers, so no settings file takes part.
    s.android_ids = android_ids_from(GameSettings{});
    return s;
}

// The identifiers of all posts in the order they were made. Other calls to the service, such as
// loads, are left out.
json posts(const Services& s) {
    json ids = json::array();
    for (const json& c : s.game_service_calls)
        if (c["op"] == "post_achievement" || c["op"] == "post_score") ids.push_back(c["id"]);
    return ids;
}

TEST(Achievements, PostTheIOSNamesOnIOSAndTheAndroidSettingsEverywhereElse) {
    struct Case {
        GamePlatform platform;
        json expected;
    };
    const Case cases[] = {
        {GamePlatform::ios,
         {"vorlin_score_ach_0", "vorlin_score_ach_12", "vorlin_coin_ach_0", "vorlin_coin_ach_10",
          "vorlin_other_ach_0", "vorlin_other_ach_1", "vorlin_other_ach_2"}},
        {GamePlatform::android,
         {"android_score_ach_0", "android_score_ach_12", "android_coin_ach_0", "android_coin_ach_10",
          "android_other_ach_0", "android_other_ach_1", "android_other_ach_2"}},
        // The desktop posts too: its service takes the posts and drops them.
        {GamePlatform::desktop,
         {"android_score_ach_0", "android_score_ach_12", "android_coin_ach_0", "android_coin_ach_10",
          "android_other_ach_0", "android_other_ach_1", "android_other_ach_2"}},
    };
    for (const Case& c : cases) {
        Services s = on(c.platform);
        // Six scores lead to two posts and four coin counts to two more, so the remaining values
        // show that not every score or count posts something. The three calls after the loops
        // account for the identifiers ending in other_ach_0, 1 and 2, in that order.
        for (const int score : {1, 2, 25, 35, 100, 101}) ACH_post_ach_score(s, score);
        for (const int coins : {1, 4, 50, 51}) ACH_post_ach_coins(s, coins);
        ACH_post_fall_without_weld(s);
        ACH_post_crushed(s);
        ACH_post_rescue(s);
        EXPECT_EQ(posts(s), c.expected) << static_cast<int>(c.platform);
        for (const json& call : s.game_service_calls)
            if (call["op"] == "post_achievement") {
                // An achievement is granted in one step; no partial progress is posted.
                EXPECT_EQ(call["percent"], 100);
            }
    }
}

TEST(Achievements, TheBestScoreGoesToTheModesLeaderboardOnAPhoneWithAServiceOnly) {
    Services ios = on(GamePlatform::ios);
    ACH_post_score(ios, 7, GameMode::classic);
    ACH_post_score(ios, 9, GameMode::time);
    // Each mode has its own board, and the order of the posts is the order of the calls.
    EXPECT_EQ(posts(ios), json({"ios_classic_mode_score", "ios_time_mode_score"}));
    EXPECT_EQ(ios.game_service_calls[1]["score"], 9);

    Services android = on(GamePlatform::android);
    ACH_post_score(android, 7, GameMode::time);
    EXPECT_EQ(posts(android), json({"android_time_mode_score"}));

    // Unlike achievements, which the desktop posts as well, a score is not posted there at all.
    Services desktop = on(GamePlatform::desktop);
    ACH_post_score(desktop, 7, GameMode::classic);
    // The platform is iOS, where a score would be posted, so it is the service put in below that
    // holds it back.
    Services signed_out = on(GamePlatform::ios);
    signed_out.game = std::make_unique<DesktopGameServices>();  // a service that cannot serve
    ACH_post_score(signed_out, 7, GameMode::classic);
    EXPECT_EQ(posts(desktop), json::array());
    EXPECT_EQ(posts(signed_out), json::array());
}

TEST(GameServiceAnswers, ThePlayersDetailsOnIOSLoadBothBoardsAndTheProgressAndNothingElseDoes) {
    // The calls are compared as a list, so their order is fixed too: the classic board, the time
    // board, then the progress, with places 1 to 100 asked for on each board.
    const json loads = json::array({{{"op", "load_leaderboard"},
                                     {"id", "ios_classic_mode_score"},
                                     {"first", 1},
                                     {"last", 100},
                                     {"filter", 0}},
                                    {{"op", "load_leaderboard"},
                                     {"id", "ios_time_mode_score"},
                                     {"first", 1},
                                     {"last", 100},
                                     {"filter", 0}},
                                    {{"op", "load_achievement_progress"}}});
    struct Case {
        GamePlatform platform;
        json answer;
        json expected;
    };
    // The id is compared as a number: 1002.0 is accepted and the text "1002" is not. Answers that
    // are null, an array or an empty object must be passed over without an exception.
    const Case cases[] = {
        {GamePlatform::ios, {{"id", 1002}}, loads},
        {GamePlatform::ios, {{"id", 1002.0}, {"player", "x"}}, loads},
        {GamePlatform::android, {{"id", 1002}}, json::array()},
        {GamePlatform::ios, {{"id", 1001}}, json::array()},
        {GamePlatform::ios, {{"id", "1002"}}, json::array()},
        {GamePlatform::ios, json::object(), json::array()},
        {GamePlatform::ios, nullptr, json::array()},
        {GamePlatform::ios, json::array({1002}), json::array()},
    };
    for (const Case& c : cases) {
        // New services for each case, since the recorded calls would otherwise add up.
        Services s = on(c.platform);
        ACH_answer(s, c.answer);
        EXPECT_EQ(s.game_service_calls, c.expected) << c.answer.dump();
    }
}

class AndroidIdentifiers : public TempFolderTest {};

TEST_F(AndroidIdentifiers, ComeFromTheGameServicesSectionOrAreBuiltIn) {
    const AndroidGameIds built_in = android_ids_from(GameSettings{});
    // Ties the shipped settings file to the defaults in the code: a change to an identifier in one
    // has to be made in the other.
    const AndroidGameIds shipped = android_ids_from(load_settings(VORLIN_TEST_ASSET_DIR));
    EXPECT_EQ(shipped.classic_leaderboard, built_in.classic_leaderboard) << "what ships is what is built in";
    EXPECT_EQ(shipped.score, built_in.score);
    EXPECT_EQ(shipped.coin, built_in.coin);
    EXPECT_EQ(shipped.other, built_in.other);

    // Sets one entry from each group and leaves the rest out. other_achievement_3 is there as well
    // and must not disturb the others.
    write_file(dir / settings_file_name,
               "[game_services]\ntime_leaderboard = CgkI-time\nscore_achievement_12 = CgkI-100\n"
               "coin_achievement_0 = CgkI-coin\nother_achievement_2 = CgkI-rescue\nother_achievement_3 = x\n"
               "classic_leaderboard =\n");
    const AndroidGameIds read = android_ids_from(load_settings(dir));
    EXPECT_EQ(read.time_leaderboard, "CgkI-time");
    EXPECT_EQ(read.classic_leaderboard, built_in.classic_leaderboard)
        << "an empty value keeps the built-in one";
    EXPECT_EQ(read.score[12], "CgkI-100");
    // The neighbour of a changed entry keeps its built-in value, so lists are overridden entry by
    // entry and not as a whole.
    EXPECT_EQ(read.score[11], built_in.score[11]);
    EXPECT_EQ(read.coin[0], "CgkI-coin");
    EXPECT_EQ(read.other[2], "CgkI-rescue");
}

class LocalBoardFile : public TempFolderTest {
protected:
    std::filesystem::path file() const { return dir / local_board_file_name; }
    // leaderboard.json.unreadable-<time>, oldest first.
    std::vector<std::filesystem::path> set_aside_copies() const {
        std::vector<std::filesystem::path> copies;
        // entries() is ordered by name, which puts the copies in order of the time at the end of
        // their names.
        for (const std::string& name : entries())
            if (name.starts_with(std::string(local_board_file_name) + ".unreadable-"))
                copies.push_back(dir / name);
        return copies;
    }
};

TEST_F(LocalBoardFile, KeepsTheTenBestRunsOfEachModeBestFirstAcrossLaunches) {
    {
        LocalBoard board = LocalBoard::load(dir);
        // Twelve runs for ten places: sorted they run 12, 12, 9 down to 0, so the 1 and the 0 fall
        // off. Equal scores each keep a place, as the two 12s show.
        for (const int score : {3, 12, 0, 7, 12, 1, 9, 4, 5, 6, 8, 2}) board.record(GameMode::classic, score);
        board.record(GameMode::time, 21);
        EXPECT_EQ(board.best(GameMode::classic), (std::vector<int>{12, 12, 9, 8, 7, 6, 5, 4, 3, 2}));
        board.record(GameMode::classic, 1);  // below the tenth: not kept, nothing written
    }
    // Parsed before the comparison, so spacing and the order of the keys in the file do not
    // matter.
    EXPECT_EQ(json::parse(read_file(file())),
              json::parse(R"({"classic":[12,12,9,8,7,6,5,4,3,2],"time":[21]})"));
    const LocalBoard again = LocalBoard::load(dir);
    EXPECT_EQ(again.best(GameMode::classic).front(), 12);
    EXPECT_EQ(again.best(GameMode::time), std::vector<int>{21});
    EXPECT_EQ(entries(), std::set<std::string>{local_board_file_name}) << "no temporary file is left";
}

TEST_F(LocalBoardFile, ATornOrForeignFileIsIgnoredAndKeptAsideWhenTheBoardIsNextWritten) {
    const std::string torn = R"({"classic":[30,20,1)";
    // Three ways to be unreadable: JSON cut short, valid JSON that is no object, and bytes that
    // are no text.
    for (const std::string& text : {torn, std::string("[1,2,3]"), std::string("\x89PNG\r\n")}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        write_file(file(), text);
        LocalBoard board = LocalBoard::load(dir);
        EXPECT_TRUE(board.best(GameMode::classic).empty());
        EXPECT_EQ(read_file(file()), text) << "nothing is written before a run is recorded";
        // Recording is what triggers both steps: the old file is set aside, then the new board is
        // written in its place.
        board.record(GameMode::classic, 4);
        // at(0) throws when no copy was made, which fails the test instead of reading past the
        // end.
        EXPECT_EQ(read_file(set_aside_copies().at(0)), text);
        // Nothing is rescued from a torn board: the 30 and 20 still legible in the first text are
        // gone, in contrast to the save map, which keeps its whole pairs.
        EXPECT_EQ(LocalBoard::load(dir).best(GameMode::classic), std::vector<int>{4});
    }
}

// Each unreadable board is kept on its own: a later one never takes the place of an earlier
// copy, and only the newest few stay. The player is told the board was set aside.
TEST_F(LocalBoardFile, EveryUnreadableBoardIsKeptBesideTheOthers) {
    progress_problems().clear();
    for (int i = 0; i < 7; ++i) {
        // Each round overwrites the good board the round before left behind, so every load meets
        // an unreadable file.
        write_file(file(), "torn board " + std::to_string(i));
        LocalBoard board = LocalBoard::load(dir);
        board.record(GameMode::classic, i);
    }
    const std::vector<std::filesystem::path> copies = set_aside_copies();
    ASSERT_EQ(copies.size(), 5u);
    // Seven copies were made and five stay, so texts 0 and 1 are gone and copy i holds text i + 2.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(read_file(copies[i]), "torn board " + std::to_string(i + 2));
    EXPECT_EQ(progress_problems().untold(), ProgressProblem::damaged_board_kept);
}

TEST_F(LocalBoardFile, UnreasonableEntriesAreDroppedAndTheRestKept) {
    // Of the classic entries 5 and 2 remain. The others are negative, text, a fraction, too large
    // for an int, and null. A mode whose value is not a list reads as empty, and the key "extra"
    // does no harm.
    write_file(file(), R"({"classic":[5,-1,"7",3.5,99999999999,2,null],"time":"x","extra":1})");
    const LocalBoard board = LocalBoard::load(dir);
    EXPECT_EQ(board.best(GameMode::classic), (std::vector<int>{5, 2}));
    EXPECT_TRUE(board.best(GameMode::time).empty());
}

}  // namespace
