// The development keys act only in a game started with --dev, in any build: without it, a
// run given every one of them ends exactly as the same run given none, save and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

#include "program.h"

namespace {

// A tap on the hero of the resting menu starts a run; the keys come 70 frames into it.
constexpr const char* start_run = "130 press 192 275\n132 release 192 275\n";
constexpr const char* frames = "500";

class DevKeys : public Program {
protected:
    // A player past the tutorial with coins and a best, in a save a game has written.
    void SetUp() override {
        Program::SetUp();
        std::filesystem::create_directories(saves);
        write_file(saves / "SAV.sav", "[MAIN]\nSAV={\"TUTORIAL\":-1,\"COINS\":37,\"TOP_SCORE\":5}\n");
        ASSERT_EQ(run({"--headless", "--frames", "1", "--save-dir", saves.string()}).exit_code, 0);
        saved = read_file(saves / "SAV.sav");
    }

    struct Outcome {
        nlohmann::json dump;
        std::string save, recording;
    };
    // The script played headless on a copy of that save, with or without --dev.
    Outcome play(const std::string& keys, bool dev) {
        const std::filesystem::path folder = dir / ("run-" + std::to_string(++runs));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(saves / "SAV.sav", folder / "SAV.sav");
        write_file(dir / "input.txt", start_run + keys);
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         frames,
                                         "--seed",
                                         "3",
                                         "--save-dir",
                                         folder.string(),
                                         "--input",
                                         (dir / "input.txt").string(),
                                         "--dump-state",
                                         (dir / "dump.json").string(),
                                         "--record",
                                         (dir / "rec.txt").string()};
        if (dev) args.push_back("--dev");
        const Finished finished = run(args);
        EXPECT_EQ(finished.exit_code, 0) << finished.err;
        return {nlohmann::json::parse(read_file(dir / "dump.json")), read_file(folder / "SAV.sav"),
                read_file(dir / "rec.txt")};
    }

    std::string saved;
    int runs = 0;
};

TEST_F(DevKeys, WithoutDevEveryDevelopmentKeyDoesNothingAtAll) {
    const Outcome untouched = play("", false);
    ASSERT_EQ(untouched.dump["GEN"], 0) << "the run started";
    EXPECT_EQ(untouched.save, saved);
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"L, the save's reset", "200 key L\n300 key L\n"},
        {"Space and the flight's arrows",
         "200 key SPACE\n201 hold UP\n400 unhold UP\n410 hold LEFT\n450 unhold LEFT\n"},
        {"R, the restart", "200 key R\n"},
        {"the eye's steps", "200 key LEFT\n210 key RIGHT\n220 key RIGHT\n"},
    };
    for (const auto& c : cases) {
        const Outcome without = play(c.keys, false);
        EXPECT_EQ(without.dump, untouched.dump) << c.name;
        EXPECT_EQ(without.save, saved) << c.name << ": the save is left byte for byte as it was";
        const Outcome with = play(c.keys, true);
        EXPECT_NE(with.dump, untouched.dump) << c.name << " acts with --dev";
    }
}

TEST_F(DevKeys, WithDevLResetsTheSaveAndSpaceFliesAndTheRunIsMarked) {
    const Outcome reset = play("200 key L\n", true);
    EXPECT_NE(reset.save.find("\"COINS\":1000"), std::string::npos) << reset.save;
    EXPECT_NE(reset.save.find("\"TOP_SCORE\":0"), std::string::npos) << reset.save;
    EXPECT_EQ(reset.dump["dev_run"], true);

    const Outcome flown = play("200 key SPACE\n201 hold UP\n", true);
    EXPECT_EQ(flown.dump["hero"]["DEBUG_MOD"], 1);
    EXPECT_EQ(flown.dump["dev_run"], true);
    EXPECT_LT(flown.dump["hero"]["y"], play("", false).dump["hero"]["y"].get<double>() - 1000);
}

// A recording says whether it needs --dev to replay, and whether a development key acted.
TEST_F(DevKeys, TheRecordingsHeaderTellsADevelopmentRun) {
    const struct {
        const char* keys;
        bool dev;
        const char* first_lines;
        bool dev_run;
    } cases[] = {
        {"200 key L\n", false, "# vorlin input, replay with --seed 3\n130 press", false},
        {"", true, "# vorlin input, replay with --seed 3 --dev\n130 press", false},
        {"200 key L\n", true,
         "# vorlin input, replay with --seed 3 --dev\n# dev run: a development key acted\n130 press", true},
        // R ends the run as going home would, and the fresh run it starts is a clean one.
        {"200 key R\n", true, "# vorlin input, replay with --seed 3 --dev\n130 press", false},
    };
    for (const auto& c : cases) {
        const Outcome o = play(c.keys, c.dev);
        EXPECT_EQ(o.recording.rfind(c.first_lines, 0), 0u) << o.recording.substr(0, 120);
        EXPECT_EQ(o.dump["dev_run"], c.dev_run) << c.keys;
    }
}

}  // namespace
