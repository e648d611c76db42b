// The built program, run as a shell would run it: its exit code, what it says, what it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program.h"
#include "state_dump_fields.h"

// Starts the built program through the fixture's run and judges it from outside, by its exit code,
// its two output streams and the files it leaves under dir and saves. Scratch assets, dumps and
// pictures go into dir, while saves is handed over with --save-dir wherever the game itself is to
// run. The exit codes tell causes apart: 2 for arguments or an input script that cannot be used, 1
// for a state dump that cannot be written, and 0 even when a requested screenshot is left out.
TEST_F(Program, AHeadlessRunWritesTheWholeStateDumpAndTheSave) {
    const std::filesystem::path dump = dir / "state.json";
    const Finished run = this->run({"--headless", "--frames", "20", "--seed", "1", "--save-dir",
                                    saves.string(), "--dump-state", dump.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // With exceptions off, a dump that is not JSON gives a discarded value, which is_object turns
    // into a failure that prints the text.
    const nlohmann::json state = nlohmann::json::parse(read_file(dump), nullptr, false);
    ASSERT_TRUE(state.is_object()) << read_file(dump);
    EXPECT_EQ(state["frame"], 20);
    for (const char* field : state_dump_fields) EXPECT_TRUE(state.contains(field)) << field;
    for (const char* field : state_dump_hero_fields) EXPECT_TRUE(state["hero"].contains(field)) << field;
    EXPECT_TRUE(std::filesystem::is_regular_file(saves / "SAV.sav"));
}

// settings.ini holds whatever bytes its editor wrote: what is not UTF-8 reaches analytics.log
// and the state dump as U+FFFD, launch after launch, instead of stopping the game.
TEST_F(Program, SettingsThatAreNotUtf8ReachTheLogAndTheDumpAsReplacementCharacters) {
    namespace fs = std::filesystem;
    const fs::path assets = dir / "assets", dump = dir / "state.json";
    fs::create_directory(assets);
    // The links need absolute targets, since a relative one would be looked up from the assets
    // folder. settings.ini is left out so that the test can put its own file there.
    for (const auto& entry : fs::directory_iterator(VORLIN_TEST_ASSET_DIR))
        if (entry.path().filename() != "settings.ini")
            fs::create_symlink(fs::absolute(entry.path()), assets / entry.path().filename());
    // The literal is split after \xff because a hex escape takes in the hex digits that follow,
    // and 00 would become part of it.
    write_file(assets / "settings.ini",
               "[adverts]\npublisher_id = 00\xff"
               "00\n[analytics]\ntracking_id = UA-\xe9-1\n");
    const std::string replaced = "\xEF\xBF\xBD";
    for (int launch = 1; launch <= 2; ++launch) {
        const Finished run = this->run({"--headless", "--frames", "20", "--save-dir", saves.string(),
                                        "--assets", assets.string(), "--dump-state", dump.string()});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const nlohmann::json state = nlohmann::json::parse(read_file(dump), nullptr, false);
        ASSERT_TRUE(state.is_object()) << launch << ": " << read_file(dump);
        EXPECT_EQ(state["adverts"][0]["publisher_id"], "00" + replaced + "00");
    }
    std::ifstream log(saves / "analytics.log");
    int starts = 0;
    for (std::string line; std::getline(log, line); ++starts) {
        const nlohmann::json start = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(start.is_object()) << line;
        EXPECT_EQ(start["start"]["tracking_id"], "UA-" + replaced + "-1");
    }
    // A log that could not be opened passes the loop with no line read, and this count catches it;
    // otherwise it shows one line for one launch.
    EXPECT_EQ(starts, 2);
}

TEST_F(Program, AnythingWrongBeforeTheRunStopsItWithAMessage) {
    { std::ofstream(dir / "nan.txt") << "3 press nan 100\n"; }
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string message;
    } cases[] = {
        {{"--frames", "x"}, 2, "vorlin: --frames needs a whole number >= 0\nUsage:"},
        {{"--bogus"}, 2, "vorlin: unknown option \"--bogus\"\nUsage:"},
        {{"--input", (dir / "nan.txt").string()}, 2, "nan.txt:1: press: X and Y must be finite numbers"},
        {{"--dump-state", (dir / "no-such-folder" / "state.json").string()},
         1,
         "vorlin: cannot write the state dump \"" + (dir / "no-such-folder" / "state.json").string() + "\""},
        {{"--dump-state", dir.string()}, 1, "vorlin: cannot write the state dump"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "5", "--save-dir", saves.string()};
        // The case's arguments come last, so --frames x is refused although a valid --frames 5
        // stands before it.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Finished run = this->run(args);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(saves / "SAV.sav")) << c.message;  // nothing ran
    }
}

// /dev/full opens like a file but fails writes for lack of space, so the run starts and the loss
// shows at the end, with "could not write" where the check at the start says "cannot write".
TEST_F(Program, ADumpThatFailsToWriteAtTheEndFailsTheRun) {
    const Finished run =
        this->run({"--headless", "--frames", "3", "--save-dir", saves.string(), "--dump-state", "/dev/full"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("vorlin: could not write the state dump \"/dev/full\""), std::string::npos)
        << run.err;
}

TEST_F(Program, AScreenshotPastTheLastFrameIsAnnouncedAtTheStart) {
    const std::filesystem::path taken = dir / "taken.png", late = dir / "late.png";
    // Five frames are numbered 0 to 4, so 4 is the last that can be taken and 5 is one too many.
    const Finished run =
        this->run({"--headless", "--frames", "5", "--save-dir", saves.string(), "--screenshot",
                   "4:" + taken.string(), "--screenshot", "5:" + late.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "vorlin: --screenshot 5:" + late.string() +
                           " will not be taken: the run stops after 5 frames\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(taken));
    EXPECT_FALSE(std::filesystem::exists(late));
}

TEST_F(Program, HelpAndVersionAnswerOnStandardOutput) {
    const Finished help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out.rfind("Usage: vorlin", 0), 0u) << help.out;
    for (const char* option : {"--headless", "--frames", "--save-dir", "--seed", "--input", "--record",
                               "--screenshot", "--dump-state", "--dev", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Finished version = run({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "vorlin 1.0.0\n");
}
