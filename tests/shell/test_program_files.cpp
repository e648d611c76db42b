// The built program against what stands in its folders: a second copy on the same save
// folder, pipes, devices and links where its files go, an asset folder that is broken, limits
// and closed pipes that would end it mid-write, and outputs that name its own files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "program.h"

namespace {

namespace fs = std::filesystem;

const std::string old_file = "[MAIN]\nSAV={\"GAME_VERSION\":\"1.0.0\",\"COINS\":42,\"TUTORIAL\":-1}\n";

std::vector<std::string> short_run(const fs::path& saves, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--headless", "--frames", "20", "--save-dir", saves.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The save was written again at the end of the run, with the progress the old file held.
bool saved_again(const std::string& text) {
    return contains(text, "\"COINS\":42,") && contains(text, "\"TOP_SCORE\":0");
}

// Waits until the program has drawn frame 2 of its run.
void wait_for(const fs::path& screenshot) {
    for (int wait = 0; wait < 1000 && !fs::exists(screenshot); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(screenshot));
}

}  // namespace

// Two copies on one folder would each write their own progress over the other's: the second
// refuses, with or without a window, and once the first is gone (even killed) the folder is
// free again.
TEST_F(Program, ASecondCopyOnTheSameSaveFolderRefusesToStart) {
    fs::create_directories(saves);
    write_file(saves / "SAV.sav", old_file);
    const fs::path running = dir / "running.png";
    const pid_t first =
        start({"--headless", "--save-dir", saves.string(), "--screenshot", "2:" + running.string()});
    wait_for(running);
    for (const bool headless : {true, false}) {
        std::vector<std::string> args = {"--frames", "20", "--save-dir", saves.string()};
        if (headless) args.insert(args.begin(), "--headless");
        const Finished second = run(args);
        EXPECT_EQ(second.exit_code, 1) << second.err;
        EXPECT_TRUE(
            contains(second.err, "vorlin: the game is already running on the save folder " + saves.string()))
            << second.err;
    }
    EXPECT_EQ(read_file(saves / "SAV.sav"), old_file);
    kill(first, SIGKILL);
    EXPECT_EQ(finish(first).exit_code, 128 + SIGKILL);
    const Finished after = run(short_run(saves));
    EXPECT_EQ(after.exit_code, 0) << after.err;
}

// A pipe or a device where a file of the save folder goes never hangs the game or fills its
// memory: it is passed over, left where it is, and the progress is saved all the same.
TEST_F(Program, APipeOrADeviceInTheSaveFolderIsPassedOver) {
    const struct {
        const char* name;
        bool pipe;         // else a link to /dev/zero
        const char* said;  // on standard error; "" for nothing
    } cases[] = {{"colour-marks.txt", true, "colour marks: cannot read"},
                 {"analytics.log", true, ""},
                 {"SAV.sav.tmp", true, ""},
                 {"colour-marks.txt", false, "a device, not a file; they stay on"},
                 {"leaderboard.json", false, "leaderboard: cannot read"}};
    for (const auto& c : cases) {
        fs::remove_all(saves);
        fs::create_directories(saves);
        write_file(saves / "SAV.sav", old_file);
        const fs::path file = saves / c.name;
        if (c.pipe)
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else
            fs::create_symlink("/dev/zero", file);
        const Finished run = this->run(short_run(saves));
        EXPECT_EQ(run.exit_code, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.empty(), *c.said == 0) << c.name << "\n" << run.err;
        EXPECT_TRUE(contains(run.err, c.said)) << c.name << "\n" << run.err;
        EXPECT_TRUE(saved_again(read_file(saves / "SAV.sav"))) << c.name;
        EXPECT_EQ(fs::symlink_status(file).type(), c.pipe ? fs::file_type::fifo : fs::file_type::symlink)
            << c.name;
    }
}

// A link planted where the game writes is never written through; a link that leads nowhere
// is not taken for a first start.
TEST_F(Program, ALinkInTheSaveFolderIsNeverAWayToWriteElsewhere) {
    fs::create_directories(saves);
    const fs::path victim = dir / "victim.txt";
    write_file(victim, "keep me");
    fs::create_symlink(victim, saves / "SAV.sav.tmp");
    const Finished planted = run(short_run(saves));
    EXPECT_EQ(planted.exit_code, 0) << planted.err;
    EXPECT_EQ(read_file(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saves / "SAV.sav")));

    fs::remove(saves / "SAV.sav");
    fs::create_symlink(dir / "unmounted" / "SAV.sav", saves / "SAV.sav");
    const Finished dangling = run(short_run(saves));
    EXPECT_EQ(dangling.exit_code, 0) << dangling.err;
    EXPECT_TRUE(contains(dangling.err, "a link to nothing")) << dangling.err;
    EXPECT_TRUE(fs::is_symlink(saves / "SAV.sav"));
    EXPECT_FALSE(fs::exists(dir / "unmounted"));
}

// A file-size limit and a standard error nobody reads any more once killed the game before it
// could save. Now the write that hits the limit fails like any other, keeping the old file,
// and a line that cannot reach standard error is let go.
TEST_F(Program, AFileSizeLimitOrAClosedStandardErrorEndsNothing) {
    fs::create_directories(saves);
    // Larger than the limit below once written again.
    const std::string large_file =
        "[MAIN]\nSAV={\"COINS\":42,\"TUTORIAL\":-1,\"EXTRA\":\"" + std::string(8000, 'x') + "\"}\n";
    write_file(saves / "SAV.sav", large_file);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit limit = old_limit;
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    const sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);  // this process writes nothing meanwhile
    const pid_t limited = start(short_run(saves));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    const Finished run = finish(limited);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "File too large")) << run.err;
    EXPECT_EQ(read_file(saves / "SAV.sav"), large_file);

    write_file(saves / "SAV.sav", old_file);
    // The warning of a screenshot that will never be taken is the first line of the run.
    const Finished closed = finish(
        start(short_run(saves, {"--screenshot", "20:" + (dir / "late.png").string()}), Stderr::closed_pipe));
    EXPECT_EQ(closed.exit_code, 0);
    EXPECT_TRUE(saved_again(read_file(saves / "SAV.sav")));
}

// Nothing the command line asks to write may land on a file the game keeps in its save folder,
// however the path reaches it; an input script must be a file.
TEST_F(Program, AnOutputNamingAFileOfTheSaveFolderIsRefused) {
    fs::create_directories(saves);
    fs::create_symlink(saves / "SAV.sav", dir / "link.json");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--dump-state", (saves / "SAV.sav").string()},
         "--dump-state \"" + (saves / "SAV.sav").string() + "\" is the game's own SAV.sav"},
        {{"--dump-state", (saves / ".." / "saves" / "leaderboard.json").string()},
         "is the game's own leaderboard.json"},
        {{"--dump-state", (dir / "link.json").string()}, "is the game's own SAV.sav"},
        {{"--record", (saves / "ghost-time.bin").string()}, "--record"},
        {{"--dump-state", (saves / "window.ini").string()}, "is the game's own window.ini"},
        {{"--record-replay", (saves / "best-time.vorlin-replay").string()},
         "is the game's own best-time.vorlin-replay"},
        {{"--screenshot", "3:" + (saves / "analytics.log").string()}, "--screenshot"},
        {{"--input", dir.string()}, "cannot be read: Is a directory"},
    };
    for (const auto& c : cases) {
        write_file(saves / "SAV.sav", old_file);
        const Finished run = this->run(short_run(saves, c.args));
        EXPECT_EQ(run.exit_code, 2) << c.message << "\n" << run.err;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_EQ(read_file(saves / "SAV.sav"), old_file) << c.message;  // nothing ran
    }
    const Finished beside = run(short_run(saves, {"--dump-state", (saves / "state.json").string()}));
    EXPECT_EQ(beside.exit_code, 0) << beside.err;
}

// A broken install stops at the start, naming what is missing, rather than playing a blank game.
TEST_F(Program, ABrokenAssetFolderStopsTheStartNamingWhatIsMissing) {
    const fs::path assets = dir / "assets";
    const struct {
        const char* what;
        void (*breaks)(const fs::path& assets);
        std::string message;
    } cases[] = {
        {"empty manifest",
         [](const fs::path& a) {
             fs::remove(a / "manifest.txt");
             write_file(a / "manifest.txt", "");
         },
         "manifest.txt lists no atlas page"},
        {"folder as manifest",
         [](const fs::path& a) {
             fs::remove(a / "manifest.txt");
             fs::create_directory(a / "manifest.txt");
         },
         "manifest.txt: Is a directory"},
        {"endless manifest",
         [](const fs::path& a) {
             fs::remove(a / "manifest.txt");
             fs::create_symlink("/dev/zero", a / "manifest.txt");
         },
         "manifest.txt: a device, not a file"},
        {"missing page", [](const fs::path& a) { fs::remove(a / "atlas_1.webp"); }, "the atlas page "},
        {"missing sound", [](const fs::path& a) { fs::remove(a / "sn_coin.ogg"); }, "the sound "},
    };
    for (const auto& c : cases) {
        fs::remove_all(assets);
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(VORLIN_TEST_ASSET_DIR))
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        c.breaks(assets);
        const Finished run = this->run(short_run(saves, {"--assets", assets.string()}));
        EXPECT_EQ(run.exit_code, 1) << c.what << "\n" << run.err;
        EXPECT_TRUE(contains(run.err, c.message)) << c.what << "\n" << run.err;
    }
}
