/*
 * Feeds argument lists to parse_command_line and checks both ways it can end: a filled
 * CommandLine, or an empty result with the reason in the error string. The cases cover the values
 * read, the defaults left when nothing is given, the options that depend on one another and those
 * that end the reading early. A line that parses can still ask for something its run won't do, and
 * command_line_warnings reports that from the parsed result. No game is started here.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// The brackets keep argument borders and empty arguments visible in a failure message:
// --dump-state followed by an empty string shows as [--dump-state][].
std::string show(const Args& args) {
    std::string out;
    for (const std::string& a : args) out += "[" + a + "]";
    return out;
}

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // The seed is the largest unsigned 64-bit number, so a parser that went through a signed or
    // floating type would lose it. The three screenshots share a frame, hold a second colon and
    // come out of frame order on purpose.
    const auto line = parse_command_line({"--headless",
                                          "--frames",
                                          "20",
                                          "--save-dir",
                                          "saves",
                                          "--seed",
                                          "18446744073709551615",
                                          "--input",
                                          "in.txt",
                                          "--record",
                                          "rec.txt",
                                          "--screenshot",
                                          "3:a.png",
                                          "--screenshot",
                                          "3:b:c.png",
                                          "--screenshot",
                                          "0:first.png",
                                          "--dump-state",
                                          "state.json",
                                          "--assets",
                                          "art",
                                          "--view-height",
                                          "831.5"},
                                         error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->action, CommandLine::Action::run);
    EXPECT_TRUE(line->game.headless);
    EXPECT_EQ(line->frames, 20);
    EXPECT_EQ(line->game.save_dir, "saves");
    EXPECT_EQ(line->game.seed, UINT64_MAX);
    EXPECT_EQ(line->input, "in.txt");
    EXPECT_EQ(line->record, "rec.txt");
    EXPECT_EQ(line->dump, "state.json");
    EXPECT_EQ(line->game.asset_dir, "art");
    EXPECT_EQ(line->game.view_h, 831.5);
    // The multimap keeps two files for frame 3 in the order given and sorts frame 0 ahead of them.
    // Only the first colon splits the value, so 3:b:c.png is frame 3 and file b:c.png.
    const std::multimap<long, std::filesystem::path> shots = {{0, "first.png"}, {3, "a.png"}, {3, "b:c.png"}};
    EXPECT_EQ(line->screenshots, shots);
}

TEST(CommandLine, NoOptionsPlaysInAWindowUntilTheEnd) {
    std::string error;
    const auto line = parse_command_line({}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->action, CommandLine::Action::run);
    EXPECT_FALSE(line->game.headless);
    // This asks whether each option was given, not what it holds, so a frame count or a seed of 0
    // would still count as given.
    EXPECT_FALSE(line->frames || line->game.seed || line->input || line->record || line->dump);
    EXPECT_TRUE(line->game.save_dir.empty());
    // With no option the height is 512, which is also the lowest that --view-height accepts.
    EXPECT_EQ(line->game.view_h, 512);
    EXPECT_TRUE(command_line_warnings(*line).empty());
}

TEST(CommandLine, NoDrawIsAHeadlessRunThatSkipsDrawing) {
    std::string error;
    // --no-draw stands before the --headless it depends on, so that dependency can't be judged
    // until the whole line has been read.
    const auto line = parse_command_line({"--no-draw", "--headless", "--frames", "9"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->no_draw);
    EXPECT_TRUE(line->game.headless);
    EXPECT_FALSE(parse_command_line({"--headless"}, error)->no_draw);
}

TEST(CommandLine, HelpAndVersionStopBeforeAnythingElse) {
    // The first --help or --version from the left decides. What follows it is not judged: neither
    // the unknown option after --version nor the last --frames, which lacks its number, makes the
    // line fail.
    const struct {
        Args args;
        CommandLine::Action action;
    } cases[] = {
        {{"--help"}, CommandLine::Action::help},
        {{"--headless", "--version", "--no-such-option"}, CommandLine::Action::version},
        {{"--frames", "5", "--help", "--frames"}, CommandLine::Action::help},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto line = parse_command_line(c.args, error);
        ASSERT_TRUE(line) << show(c.args) << ": " << error;
        EXPECT_EQ(line->action, c.action) << show(c.args);
    }
    EXPECT_EQ(command_line_version(), "vorlin 1.0.0");
}

TEST(CommandLine, AMalformedLineSaysWhatIsWrong) {
    // Messages are compared whole, so a change of wording in the parser must be made here too. The
    // rows sit on the edges: 511.9 and 1025 fall just outside the height range, nan is a number to
    // many parsing functions yet lies in no range, 832px has a tail after a good number, and
    // 99999999999999999999 is too big for 64 bits. A negative seed must be refused, not wrapped
    // round to a huge unsigned one.
    const struct {
        Args args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--frames"}, "--frames needs a whole number >= 0"},
        {{"--frames", "-1"}, "--frames needs a whole number >= 0"},
        {{"--frames", "2.5"}, "--frames needs a whole number >= 0"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number >= 0"},
        {{"--seed", "-3"}, "--seed needs a whole number >= 0"},
        {{"--seed", "x"}, "--seed needs a whole number >= 0"},
        {{"--save-dir"}, "--save-dir needs a value"},
        {{"--dump-state", ""}, "--dump-state needs a value"},
        {{"--input"}, "--input needs a value"},
        {{"--record"}, "--record needs a value"},
        {{"--assets"}, "--assets needs a value"},
        {{"--screenshot"}, "--screenshot needs FRAME:FILE"},
        {{"--screenshot", "12"}, "--screenshot needs FRAME:FILE"},
        {{"--screenshot", "12:"}, "--screenshot needs FRAME:FILE"},
        {{"--screenshot", ":a.png"}, "--screenshot needs FRAME:FILE"},
        {{"--screenshot", "-1:a.png"}, "--screenshot needs FRAME:FILE"},
        {{"--headless", "--view-height"}, "--view-height needs a number from 512 to 1024"},
        {{"--headless", "--view-height", "511.9"}, "--view-height needs a number from 512 to 1024"},
        {{"--headless", "--view-height", "1025"}, "--view-height needs a number from 512 to 1024"},
        {{"--headless", "--view-height", "nan"}, "--view-height needs a number from 512 to 1024"},
        {{"--headless", "--view-height", "832px"}, "--view-height needs a number from 512 to 1024"},
        {{"--view-height", "832"}, "--view-height needs --headless"},
        {{"--no-draw", "--frames", "5"}, "--no-draw needs --headless"},
        {{"--headless", "--screenshot", "3:a.png", "--no-draw"},
         "--no-draw draws nothing to take a --screenshot of"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one's.
        std::string error;
        EXPECT_FALSE(parse_command_line(c.args, error)) << show(c.args);
        EXPECT_EQ(error, c.error) << show(c.args);
    }
}

TEST(CommandLine, AScreenshotTheRunNeverReachesIsAnnounced) {
    std::string error;
    // Frames count from 0, so a run of 20 has frames 0 to 19: the shot at 19 is still taken and
    // the one at 20 is the first out of reach. Such a line is accepted and only warned about.
    const auto line = parse_command_line({"--frames", "20", "--screenshot", "19:last.png", "--screenshot",
                                          "20:late.png", "--screenshot", "90:far.png"},
                                         error);
    ASSERT_TRUE(line) << error;
    const std::vector<std::string> expected = {
        "vorlin: --screenshot 20:late.png will not be taken: the run stops after 20 frames",
        "vorlin: --screenshot 90:far.png will not be taken: the run stops after 20 frames",
    };
    EXPECT_EQ(command_line_warnings(*line), expected);

    // Without --frames the run has no known end, so no screenshot can be called unreachable.
    const auto endless = parse_command_line({"--screenshot", "90:far.png"}, error);
    ASSERT_TRUE(endless) << error;
    EXPECT_TRUE(command_line_warnings(*endless).empty());
}
