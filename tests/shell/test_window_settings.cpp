// The desktop window's place kept beside the save: what is written reads back, what is
// damaged or could be no window is passed over, and a place on no display is given up.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include <string>
#include <tuple>
#include <vector>

#include "program.h"
#include "shell/window_settings.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowFile, WhatIsWrittenReadsBackAndADamagedOrAbsurdFileReadsAsNothing) {
    for (const eng::WindowPlace& place :
         {eng::WindowPlace{.x = -1200, .y = 40, .w = 450, .h = 600, .centred = false, .full_screen = true},
          eng::WindowPlace{.w = 600, .h = 800}}) {
        const auto back = parse_window_file(window_file_text(place));
        ASSERT_TRUE(back) << window_file_text(place);
        EXPECT_EQ(*back, place) << window_file_text(place);
    }
    const std::string whole = "[window]\nx = 10\ny = 20\nwidth = 450\nheight = 600\nfull_screen = 0\n";
    ASSERT_TRUE(parse_window_file(whole));
    for (const std::string& damaged : std::vector<std::string>{
             std::string(),
             whole.substr(0, whole.find("height")),                     // cut short
             std::string("[other]") + whole.substr(8),                  // not the window's section
             "[window]\nwidth = 450\nheight = 600\nfull_screen = 2\n",  // neither on nor off
             "[window]\nwidth = 0\nheight = 600\nfull_screen = 0\n",
             "[window]\nwidth = 450\nheight = 99999999999\nfull_screen = 0\n",
             "[window]\nwidth = 450.5\nheight = 600\nfull_screen = 0\n",
             "[window]\nx = 10\nwidth = 450\nheight = 600\nfull_screen = 0\n",  // half a position
             "[window]\nx = 10\ny = 2000000000\nwidth = 450\nheight = 600\nfull_screen = 0\n",
             std::string("\x00\xff\xfe garbage", 12),
         })
        EXPECT_FALSE(parse_window_file(damaged)) << damaged;
}

// A place kept on a display now gone is given up for the middle of the screen; its size and
// full screen stay where the screen holds them.
TEST(WindowFile, AKeptPlaceStandsOnlyWhereADisplayStillIs) {
    const std::vector<eng::PixelRect> displays{{0, 0, 1366, 768}};
    const eng::PixelRect usable{0, 0, 1366, 728};
    const eng::Borders frame{30, 2, 2, 2};
    const eng::WindowPlace fitted = eng::fit_window(usable, frame, 600, 800);
    EXPECT_EQ(choose_window_place(std::nullopt, displays, usable, frame), fitted);

    const eng::WindowPlace kept{.x = 300, .y = 40, .w = 450, .h = 600, .centred = false};
    EXPECT_EQ(choose_window_place(kept, displays, usable, frame), kept);

    eng::WindowPlace gone = kept;
    gone.x = 2000;  // on a second display, unplugged since
    gone.full_screen = true;
    const eng::WindowPlace moved = choose_window_place(gone, displays, usable, frame);
    EXPECT_EQ(std::tie(moved.w, moved.h, moved.full_screen), std::make_tuple(450, 600, true));
    EXPECT_EQ(moved.x, (1366 - 450) / 2);
    EXPECT_EQ(moved.y, (728 - 600) / 2);

    gone.w = 1500;  // larger than this screen
    gone.h = 2000;
    const eng::WindowPlace shrunk = choose_window_place(gone, displays, usable, frame);
    EXPECT_EQ(std::tie(shrunk.x, shrunk.y, shrunk.w, shrunk.h),
              std::tie(fitted.x, fitted.y, fitted.w, fitted.h));
}

// The real program: a window writes its place beside the save and opens there next time; a
// damaged file is said and replaced; a headless run neither reads nor writes it.
TEST_F(Program, TheWindowsPlaceIsKeptBesideTheSaveAndHeadlessRunsLeaveItAlone) {
    const fs::path file = saves / window_file_name;
    const std::vector<std::string> window_run = {"--frames", "40", "--save-dir", saves.string()};
    std::vector<std::string> headless_run = window_run;
    headless_run.insert(headless_run.begin(), "--headless");

    Finished run = this->run(headless_run);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_FALSE(fs::exists(file));

    run = this->run(window_run);
    if (run.exit_code != 0 && run.err.find("cannot open") != std::string::npos) GTEST_SKIP() << run.err;
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto first = parse_window_file(read_file(file));
    ASSERT_TRUE(first) << read_file(file);
    EXPECT_EQ(first->w * 4, first->h * 3);
    EXPECT_LE(first->h, 800);

    const std::string kept = "[window]\nx = 30\ny = 40\nwidth = 450\nheight = 600\nfull_screen = 0\n";
    write_file(file, kept);
    run = this->run(window_run);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(parse_window_file(read_file(file)), parse_window_file(kept)) << read_file(file);

    const std::string damaged = "[window]\nwidth = -5\n";
    write_file(file, damaged);
    run = this->run(headless_run);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_file(file), damaged);
    EXPECT_EQ(run.err.find("window"), std::string::npos) << run.err;
    run = this->run(window_run);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("window.ini\" is not as the game writes it"), std::string::npos) << run.err;
    EXPECT_TRUE(parse_window_file(read_file(file))) << read_file(file);

    // Ended by a signal before it had stood still long enough to be written, it is written
    // all the same.
    fs::remove(file);
    const fs::path running = dir / "running.png";
    const pid_t game = start({"--save-dir", saves.string(), "--screenshot", "2:" + running.string()});
    for (int wait = 0; wait < 1000 && !fs::exists(running); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(running));
    kill(game, SIGTERM);
    EXPECT_EQ(finish(game).exit_code, 0);
    EXPECT_TRUE(parse_window_file(read_file(file))) << read_file(file);
}

}  // namespace
