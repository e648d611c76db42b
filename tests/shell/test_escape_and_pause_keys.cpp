// Esc and P through the real program, by the names input scripts give them.
#include <gtest/gtest.h>

#include <string>
#include <nlohmann/json.hpp>

#include "program.h"

namespace {

class EscapeAndPauseKeys : public Program {
protected:
    // The dump of a headless run of the script, 400 frames at most, on a player past the tutorial.
    nlohmann::json play(const std::string& script) {
        std::filesystem::create_directories(saves);
        write_file(saves / "SAV.sav", "[MAIN]\nSAV={\"TUTORIAL\":-1}\n");
        write_file(dir / "input.txt", script);
        const Finished finished =
            run({"--headless", "--frames", "400", "--seed", "1", "--save-dir", saves.string(), "--input",
                 (dir / "input.txt").string(), "--dump-state", (dir / "dump.json").string()});
        EXPECT_EQ(finished.exit_code, 0) << finished.err;
        return nlohmann::json::parse(read_file(dir / "dump.json"));
    }
};

TEST_F(EscapeAndPauseKeys, TwoEscapesOnTheMenuQuitAndOneDoesNot) {
    EXPECT_EQ(play("120 key ESCAPE\n")["frame"], 400);
    EXPECT_EQ(play("120 key ESCAPE\n200 key ESCAPE\n")["frame"], 201) << "the game quit after the second";
    EXPECT_EQ(play("120 key ESCAPE\n270 key ESCAPE\n")["frame"], 400) << "2.5 s apart";
}

TEST_F(EscapeAndPauseKeys, PPausesARunAndResumesIt) {
    const std::string run = "130 press 192 275\n132 release 192 275\n200 key P\n";
    EXPECT_EQ(play(run)["MENU"], 1) << "the pause screen";
    EXPECT_EQ(play(run + "260 key P\n")["MENU"], -1);
    EXPECT_EQ(play(run + "260 key ESCAPE\n")["room"], "r_menu_just") << "Esc goes home from the pause screen";
}

}  // namespace
