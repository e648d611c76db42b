// The notice on the menu that tells the player their progress may not be kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/progress_problems.h"
#include "core/keys.h"
#include "game_harness.h"
#include "menus/progress_notice.h"
#include "menus/share_note.h"
#include "play/hero.h"
#include "play/overlay.h"
#include "play/run_state.h"
#include "save/save_store.h"
#include "temp_folder.h"

namespace {

using Telling = o_progress_notice::Telling;

constexpr int menu_frames = 40, fade_frames = 15, tell_frames = 6 * 60;
constexpr double share_menu_y = 512 - 34 + 16;  // the menu screen's share button

class ProgressNotice : public TempFolderTest {
protected:
    o_progress_notice& notice(GameHarness& g) {
        for (const auto& i : g.runtime().globals())
            if (auto* n = dynamic_cast<o_progress_notice*>(i.get())) return *n;
        ADD_FAILURE() << "no notice";
        static o_progress_notice none;
        return none;
    }
    bool in_view(GameHarness& g, ProgressProblem p) {
        const o_progress_notice& n = notice(g);
        return n.telling == Telling::telling && n.problem == p && n.alpha > 0;
    }
    void tap_hero(GameHarness& g) {
        const o_hero* hero = g.room().first<o_hero>();
        g.tap(g.view_x(hero->x), g.view_y(hero->y));
    }
    void write_damaged_save() { write_file(dir / "SAV.sav", "[MAIM]\nSAV={\"COINS\":9,\"TUTORIAL\":-1}\n"); }
};

}  // namespace

TEST_F(ProgressNotice, ADamagedSaveIsToldOnceOnTheMenuWhilePlayGoesOnFromWhatWasRead) {
    write_damaged_save();
    GameHarness g(1, dir);
    g.run(menu_frames);
    EXPECT_TRUE(in_view(g, ProgressProblem::damaged_save_kept));
    EXPECT_EQ(sv_coins_get(), 9);
    EXPECT_STRNE(progress_problem_words(ProgressProblem::damaged_save_kept), "");
    ASSERT_TRUE(g.run_until([&] { return notice(g).telling == Telling::idle; }, tell_frames + fade_frames));
    EXPECT_EQ(notice(g).alpha, 0);

    // Another visit to the menu tells nothing again.
    ASSERT_TRUE(g.enter_play());
    room_trans("r_menu_just", true);
    g.run(2 * menu_frames);
    ASSERT_TRUE(menu_open());
    EXPECT_EQ(notice(g).telling, Telling::idle);
    EXPECT_EQ(notice(g).alpha, 0);
}

// A tap on the play button while the notice shows starts the run at once; the notice gets out
// of the way and is told in full the next time the menu opens.
TEST_F(ProgressNotice, ANoticeCutShortByARunComesBackWithTheNextMenu) {
    write_damaged_save();
    GameHarness g(1, dir);
    g.run(menu_frames);
    ASSERT_TRUE(in_view(g, ProgressProblem::damaged_save_kept));
    tap_hero(g);
    EXPECT_FALSE(run_state().at_menu) << "the run started";
    g.run(fade_frames);
    EXPECT_EQ(notice(g).alpha, 0);
    const int told = notice(g).frames_told;
    EXPECT_LT(told, tell_frames);

    g.run(30);
    g.key(Key::BACK);  // pauses the run
    g.run(fade_frames);
    ASSERT_TRUE(menu_open());
    EXPECT_TRUE(in_view(g, ProgressProblem::damaged_save_kept));
    EXPECT_GT(notice(g).frames_told, told);
}

// The shop keeps its back button and coins where the notice would stand: it waits for the menu.
TEST_F(ProgressNotice, ANoticeWaitsOutOfTheShopsWayForTheMenu) {
    GameHarness g(1, dir);
    g.run(menu_frames);
    room_trans("r_shop_skin", false);
    g.run(menu_frames);
    ASSERT_EQ(g.room().name(), "r_shop_skin");
    progress_problems().raise(ProgressProblem::disk_full);
    g.run(menu_frames);
    EXPECT_EQ(notice(g).alpha, 0);
    g.key(Key::BACK);
    g.run(menu_frames);
    ASSERT_EQ(g.room().name(), "r_menu_just");
    EXPECT_TRUE(in_view(g, ProgressProblem::disk_full));
}

// A folder that stops taking the save in the middle of play: the next menu says so, once,
// however many saves fail after.
TEST_F(ProgressNotice, AFolderThatRefusesTheSaveIsToldOnTheNextMenuOnce) {
    GameHarness g(1, dir);
    ASSERT_TRUE(g.enter_empty_play());
    EXPECT_EQ(notice(g).telling, Telling::idle);
    const std::filesystem::path away = std::filesystem::path(dir).concat(".away");
    std::filesystem::rename(dir, away);
    write_file(dir, "a file where the save folder was");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) sv_update();
    g.key(Key::BACK);
    g.run(fade_frames);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(in_view(g, ProgressProblem::folder_refuses));
    ASSERT_TRUE(g.run_until([&] { return notice(g).telling == Telling::idle; }, tell_frames + fade_frames));
    g.run(menu_frames);
    EXPECT_EQ(notice(g).alpha, 0);
    std::filesystem::remove_all(away);
}

// A share's note stands where the notice does: the notice steps aside while it shows, and is
// then told in full.
TEST_F(ProgressNotice, ANoticeStepsAsideForAShareNoteAndIsToldAfter) {
    write_damaged_save();
    GameHarness g(1, dir);
    g.run(menu_frames);
    ASSERT_TRUE(in_view(g, ProgressProblem::damaged_save_kept));
    g.tap(192, share_menu_y);
    g.run(fade_frames);
    ASSERT_EQ(g.room().count<o_share_note>(), 1);
    EXPECT_EQ(notice(g).alpha, 0);
    const int told = notice(g).frames_told;
    ASSERT_TRUE(g.run_until([&] { return g.room().count<o_share_note>() == 0; }, 10 * 60));
    g.run(fade_frames);
    EXPECT_TRUE(in_view(g, ProgressProblem::damaged_save_kept));
    EXPECT_GT(notice(g).frames_told, told);
}
