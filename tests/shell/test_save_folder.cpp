// Where the save lives when no --save-dir is given: the XDG rules, the password database when
// HOME says nothing, and never the folder the game was started from.
#include <gtest/gtest.h>
#include <pwd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program.h"
#include "shell/save_folder.h"

namespace {

namespace fs = std::filesystem;

// The tail below a data home: with /x/data as the data home the save is
// /x/data/vorlin/vorlin/SAV.sav.
const fs::path inside = fs::path("vorlin") / "vorlin" / "SAV.sav";

// Runs the real program from a work folder of its own, apart from the homes the cases make beside
// it, so whatever turns up in work was put there by the run.
class SaveFolder : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        work = dir / "work";
        fs::create_directories(work);
    }
    // What the program left in the folder it was started from.
    std::vector<std::string> left_in_work() const {
        // Lists the top level only, which is enough: a save at work/data/vorlin/vorlin shows up as
        // data.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work)) names.push_back(entry.path().filename());
        return names;
    }
    const std::vector<std::string> frames = {"--headless", "--frames", "3"};
    fs::path work;
};

}  // namespace

// The sources stand in the order XDG_DATA_HOME, HOME, password database, and the expected list is
// in order of preference. The password database counts only when HOME is no absolute path: in the
// first row both /x/data and /home/p hold, so /pw is left out, while a HOME of home brings
// /pw/.local/share in.
TEST(DataHome, FollowsTheXdgRulesAndPassesOverPathsThatNameNoPlace) {
    const struct {
        DataHomeSources sources;
        std::vector<fs::path> expected;
    } cases[] = {
        {{"/x/data", "/home/p", "/pw"}, {"/x/data", "/home/p/.local/share"}},
        {{"relative/data", "/home/p", "/pw"}, {"/home/p/.local/share"}},
        {{"", "/home/p", nullptr}, {"/home/p/.local/share"}},
        {{nullptr, nullptr, "/pw"}, {"/pw/.local/share"}},
        {{nullptr, "", "/pw"}, {"/pw/.local/share"}},
        {{nullptr, "home", "/pw"}, {"/pw/.local/share"}},
        {{"data", "home", "pw"}, {}},
        {{nullptr, nullptr, nullptr}, {}},
    };
    for (const auto& c : cases) {
        const auto text = [](const char* s) {
            return s ? "\"" + std::string(s) + "\"" : std::string("unset");
        };
        EXPECT_EQ(data_home_candidates(c.sources), c.expected)
            << text(c.sources.xdg_data_home) << " " << text(c.sources.home) << " "
            << text(c.sources.passwd_home);
    }
}

TEST_F(SaveFolder, TheSaveGoesToTheUsersDataFolderAndNeverWhereTheGameWasStarted) {
    // A regular file in the middle of a path lets no folder be made beneath it, not even by root,
    // which makes file/data fail in the last row.
    write_file(dir / "file", "a file, not a folder");
    const std::string home = (dir / "home").string();
    const struct {
        const char* what;
        std::vector<std::string> environment;
        fs::path save;
        const char* said;  // on stderr, or ""
    } cases[] = {
        {"XDG_DATA_HOME",
         {"XDG_DATA_HOME=" + (dir / "data").string(), "HOME=" + home},
         dir / "data" / inside,
         ""},
        {"HOME alone", {"HOME=" + home}, dir / "home" / ".local" / "share" / inside, ""},
        {"an empty XDG_DATA_HOME",
         {"XDG_DATA_HOME=", "HOME=" + home},
         dir / "home" / ".local" / "share" / inside,
         ""},
        {"a relative XDG_DATA_HOME",
         {"XDG_DATA_HOME=data", "HOME=" + home},
         dir / "home" / ".local" / "share" / inside,
         "XDG_DATA_HOME \"data\" is not an absolute path"},
        {"an XDG_DATA_HOME that cannot be made",
         {"XDG_DATA_HOME=" + (dir / "file" / "data").string(), "HOME=" + home},
         dir / "home" / ".local" / "share" / inside,
         "cannot make the save folder"},
    };
    for (const auto& c : cases) {
        // Four of the five rows expect the save under home, so one left from the row before would
        // pass for this run's.
        fs::remove_all(dir / "data");
        fs::remove_all(dir / "home");
        const Finished run = run_in({.environment = c.environment, .folder = work}, frames);
        EXPECT_EQ(run.exit_code, 0) << c.what << "\n" << run.err;
        EXPECT_TRUE(fs::is_regular_file(c.save)) << c.what;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << "\n" << run.err;
        // The relative row shows here if it goes wrong: data taken from the current folder would
        // be work/data.
        EXPECT_EQ(left_in_work(), std::vector<std::string>{}) << c.what;
    }
}

// A user the password database does not know, with neither HOME nor XDG_DATA_HOME naming a
// place: no folder is guessed, the current one least of all, unless the command line gives one.
TEST_F(SaveFolder, WithNoPlaceToKeepTheSaveTheGameStopsUnlessGivenOne) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run the game as a user with no home";
    // Climbs until the lookup finds no entry: were 54321 and 54322 both taken, the stranger would
    // be 54323.
    uid_t stranger = 54321;
    while (getpwuid(stranger)) ++stranger;
    // The stranger may write where it was started, so that writing there would show.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_exec);
    // The parent only lets others pass through it (0701), while work is open to everyone (0777).
    fs::permissions(work, fs::perms::all);
    const fs::path given = work / "given";
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{}, {"HOME=home", "XDG_DATA_HOME=data"}, {"HOME=", "XDG_DATA_HOME="}}) {
        const std::string what = environment.empty() ? "unset" : environment[0];
        const Finished stopped =
            run_in({.environment = environment, .folder = work, .user = stranger}, frames);
        EXPECT_EQ(stopped.exit_code, 1) << what << "\n" << stopped.err;
        EXPECT_NE(stopped.err.find("vorlin: no folder to keep the save in"), std::string::npos)
            << stopped.err;
        EXPECT_NE(stopped.err.find("--save-dir"), std::string::npos) << stopped.err;
        EXPECT_EQ(left_in_work(), std::vector<std::string>{}) << what;

        std::vector<std::string> args = frames;
        args.insert(args.end(), {"--save-dir", given.string()});
        const Finished ran = run_in({.environment = environment, .folder = work, .user = stranger}, args);
        EXPECT_EQ(ran.exit_code, 0) << what << "\n" << ran.err;
        // A folder from the command line is used as it is, without the two vorlin folders in
        // between.
        EXPECT_TRUE(fs::is_regular_file(given / "SAV.sav")) << what;
        // The next environment expects to find work empty again.
        fs::remove_all(given);
    }
}
