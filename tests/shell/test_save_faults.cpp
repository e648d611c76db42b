// The player's progress against what a phone or a desktop does to a running game: killed in
// the middle of a save, or asked to quit at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "program.h"
#include "save/save_map.h"

namespace {

const std::string old_file =
    "[MAIN]\nSAV={\"GAME_VERSION\":\"0.9.0\",\"COINS\":42,\"TOP_SCORE\":7,\"TUTORIAL\":-1,\"EXTRA\":\"kept\"}\n";

// The map a whole save file holds, or null when the file is torn or holds no map.
SaveMap whole_map(const std::string& file) {
    const std::string head = "[MAIN]\nSAV=";
    if (!file.starts_with(head) || !file.ends_with("}\n")) return nullptr;
    SaveMap map = SaveMap::parse(file.substr(head.size()), nullptr, false);
    return map.is_object() ? map : nullptr;
}

// The old file upgraded and written back, as this version writes it when a room is left.
void expect_the_new_file(const std::string& file) {
    const SaveMap map = whole_map(file);
    ASSERT_TRUE(map.is_object()) << file;
    EXPECT_EQ(map["GAME_VERSION"], "1.0.0");
    EXPECT_EQ(map["COINS"], 42);
    EXPECT_EQ(map["TOP_SCORE"], 7);
    EXPECT_EQ(map["EXTRA"], "kept");
    EXPECT_EQ(map.size(), 12u) << file;
}

}  // namespace

// Every step of the write, from the temporary's creation to the synced folder: a kill there
// leaves SAV.sav as it was or as it was to become, never torn, and the next start keeps it all.
TEST_F(Program, AKillAtAnyStepOfASaveLeavesTheOldFileOrTheNewOneWhole) {
#ifndef VORLIN_FAULT_HOOKS
    GTEST_SKIP() << "built without fault hooks";
#endif
    const struct {
        const char* step;
        bool replaced;
    } steps[] = {{"created", false}, {"half-written", false}, {"written", false},
                 {"synced", false},  {"renamed", true},       {"done", true}};
    const std::vector<std::string> args = {"--headless", "--frames", "20", "--save-dir", saves.string()};
    for (const auto& s : steps) {
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        write_file(saves / "SAV.sav", old_file);
        setenv("VORLIN_SAVE_CRASH_AT", s.step, 1);
        const Finished killed = run(args);
        unsetenv("VORLIN_SAVE_CRASH_AT");
        EXPECT_EQ(killed.exit_code, 128 + SIGKILL) << s.step << "\n" << killed.err;
        const std::string after_kill = read_file(saves / "SAV.sav");
        if (s.replaced)
            expect_the_new_file(after_kill);
        else
            EXPECT_EQ(after_kill, old_file) << s.step;

        const Finished next = run(args);
        EXPECT_EQ(next.exit_code, 0) << s.step << "\n" << next.err;
        expect_the_new_file(read_file(saves / "SAV.sav"));
        // A temporary the kill left is cleared at the next start, so none piles up.
        for (const auto& entry : std::filesystem::directory_iterator(saves))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << s.step;
    }
}

// Ctrl-C, a service manager's stop, a closed terminal: the room is left as on any quit, so
// the save is written, and the program ends well.
TEST_F(Program, AQuitAskedForBySignalSavesTheProgress) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        write_file(saves / "SAV.sav", old_file);
        // The screenshot of frame 2 tells that the frame loop runs.
        const std::filesystem::path running = dir / "running.png";
        std::filesystem::remove(running);
        const pid_t pid =
            start({"--headless", "--save-dir", saves.string(), "--screenshot", "2:" + running.string()});
        for (int wait = 0; wait < 1000 && !std::filesystem::exists(running); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(running)) << signal;
        kill(pid, signal);
        const Finished run = finish(pid);
        EXPECT_EQ(run.exit_code, 0) << signal << "\n" << run.err;
        expect_the_new_file(read_file(saves / "SAV.sav"));
    }
}

// A save folder that cannot be made or written: the game plays its rooms all the same, and
// says so once.
TEST_F(Program, AFolderThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    write_file(dir / "file", "a file where the folder should be");
    write_file(dir / "input.txt", "60 key R\n120 key R\n200 key R\n");
    const Finished run =
        this->run({"--headless", "--frames", "300", "--save-dir", (dir / "file" / "saves").string(),
                   "--input", (dir / "input.txt").string(), "--dev"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("Not a directory"), std::string::npos) << run.err;
}
