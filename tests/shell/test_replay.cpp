// A run written as a replay by the real program, and --verify playing it again: a recorded run
// verifies, and a changed, torn or mismatching file is refused with exit 3, never a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../demos/demo_files.h"
#include "engine/packed_bytes.h"
#include "program.h"
#include "shell/replay_file.h"

namespace {

namespace fs = std::filesystem;

// Records a demo run into a replay file with the real program, then plays it back with --verify
// and compares the answer with what the file says of itself. Refusals are tried at two levels:
// through the program, on a file in dir, and in the ReplayBytes tests straight on read_replay,
// with no process started. Raw bytes are cut or flipped to damage a file as stored, while changed
// Replay fields go through save_replay or replay_bytes, so that the file is freshly encoded and
// the refusal has to come from the values.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class ReplayFile : public Program {
protected:
    // The classic demo's run, recorded as a replay by the program.
    fs::path recorded() {
        const fs::path demo = fs::path(VORLIN_DEMO_DIR) / "classic_climb", file = dir / "run.vorlin-replay";
        const DemoFile d = DemoFile::read(demo / "demo.txt");
        // The demo's save goes in before the run, which starts from it. Without an overwrite
        // option a second call in the same test would throw on a file already there.
        fs::copy(demo / "save", saves, fs::copy_options::recursive);
        const Finished end = run({"--headless", "--no-draw", "--seed", std::to_string(d.seed), "--frames",
                                  std::to_string(d.frames), "--input", (demo / "input.txt").string(),
                                  "--save-dir", saves.string(), "--record-replay", file.string()});
        EXPECT_EQ(end.exit_code, 0) << end.err;
        return file;
    }
    nlohmann::ordered_json verified(const fs::path& file, int exit_code) {
        const Finished end = run({"--verify", file.string()});
        EXPECT_EQ(end.exit_code, exit_code) << end.out << end.err;
        // Parsing throws on anything but a single JSON value, so stray text on standard output
        // fails the test too.
        return nlohmann::ordered_json::parse(end.out);
    }
    Replay read(const fs::path& file) {
        std::string error;
        auto replay = read_replay(bytes_of(file), error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(Replay{});
    }
};

}  // namespace

TEST_F(ReplayFile, ARecordedRunVerifies) {
    const fs::path file = recorded();
    const Replay replay = read(file);
    EXPECT_TRUE(replay.from_menu);
    EXPECT_FALSE(replay.input.empty());
    EXPECT_EQ(replay.build, this_build());
    EXPECT_TRUE(replay.build.starts_with("native ")) << replay.build;
    const nlohmann::ordered_json line = verified(file, 0);
    // Comparing the dumped text of ordered JSON checks the order of the keys as well as their
    // values.
    EXPECT_EQ(line.dump(), nlohmann::ordered_json({{"valid", true},
                                                   {"mode", "classic"},
                                                   {"build", replay.build},
                                                   {"score", replay.score},
                                                   {"frames", replay.frames}})
                               .dump());

    // The room the replay's last frame left, for comparing with the game that recorded it.
    const fs::path dump = dir / "end.json";
    EXPECT_EQ(run({"--verify", file.string(), "--dump-state", dump.string()}).exit_code, 0);
    std::ifstream in(dump);
    const nlohmann::json end = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(end.value("room_seed", ""), std::to_string(replay.room_seed));
    EXPECT_EQ(end.value("SCORE", -1), replay.score);
}

TEST_F(ReplayFile, AChangedTornOrMismatchingFileIsRefused) {
    const fs::path file = recorded(), bad = dir / "bad.vorlin-replay";
    const std::string bytes = bytes_of(file);
    Replay replay = read(file);

    std::string changed = bytes;
    // Flipping one bit keeps the length, so the change has to be found from the content.
    changed[changed.size() / 2] ^= 0x10;
    write_bytes(bad, changed);
    EXPECT_EQ(verified(bad, 3)["valid"], false);

    write_bytes(bad, bytes.substr(0, bytes.size() - 3));
    EXPECT_EQ(verified(bad, 3)["valid"], false);

    // Written out anew, this file is whole and claims one point more than its input earns, which
    // playing it again brings out.
    replay.score += 1;
    ASSERT_EQ(save_replay(bad, replay), "");
    EXPECT_EQ(verified(bad, 3)["valid"], false);

    // The score goes back first, so that dev_run is the one thing left to refuse.
    replay.score -= 1;
    replay.dev_run = true;
    ASSERT_EQ(save_replay(bad, replay), "");
    const nlohmann::ordered_json dev = verified(bad, 3);
    EXPECT_EQ(dev["valid"], false);
    EXPECT_EQ(dev["dev_run"], true);

    // Bytes that are not text where the header holds its texts, which the line of JSON repeats.
    replay.dev_run = false;
    replay.game_version = "1.0.\xff";
    ASSERT_EQ(save_replay(bad, replay), "");
    EXPECT_EQ(verified(bad, 3)["error"], bad.string() + ": malformed header");

    fs::remove(bad);
    EXPECT_EQ(verified(bad, 3)["valid"], false);
}

TEST(ReplayBytes, RoundTripAndRefusals) {
    // The values are hard to carry: a seed that uses the top bit of 64, and a view height of about
    // 831.015 that has no exact binary form, so it must keep its very bits.
    Replay r{.game_version = "1.0.0",
             .build = "wasm wasm32 clang 14.0 musl",
             .mode = GameMode::time,
             .room_seed = 0xFEDCBA9876543210u,
             .frames = 600,
             .score = 7,
             .dev_run = true,
             .from_menu = false,
             .view_h = 384.0 * 844 / 390,  // a phone's
             .input = {}};
    r.input[0] = {{InputEvent::Type::press, 192.25, 300.5}};
    r.input[599] = {{InputEvent::Type::release, 1e-3, 511.0}, {InputEvent::Type::key, 0, 0, Key::BACK}};
    const std::string bytes = replay_bytes(r);
    std::string error;
    const auto back = read_replay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(replay_bytes(*back), bytes);
    EXPECT_EQ(back->room_seed, r.room_seed);
    EXPECT_EQ(back->build, r.build);
    EXPECT_EQ(back->input.at(599).at(1).key, Key::BACK);
    EXPECT_EQ(back->view_h, r.view_h);

    std::string newer = bytes;
    // Byte 4 is the format number. It lies outside the checksum, so the refusal here is for the
    // format alone.
    newer[4] = 3;
    Replay late = r;
    // With 600 frames the last is 599, so an event on 600 is one too late.
    late.input[600] = {{InputEvent::Type::interrupt}};  // past its last frame
    Replay long_one = r;
    long_one.frames = longest_replay_frames + 1;
    Replay no_build = r, long_build = r, unprintable = r, low_view = r, tall_view = r;
    low_view.view_h = 511;
    tall_view.view_h = 1025;
    no_build.build = "";
    long_build.build = std::string(49, 'w');
    unprintable.game_version = "1.0.\xff";
    const struct {
        std::string bytes, why;
    } refused[] = {
        {newer, "newer format"},
        {bytes.substr(0, 8), "not a replay"},
        {std::string(largest_replay_file + 1, 'V'), "larger"},
        {replay_bytes(late), "malformed input"},
        {replay_bytes(long_one), "longer"},
        {replay_bytes(no_build), "malformed header"},
        {replay_bytes(long_build), "malformed header"},
        {replay_bytes(unprintable), "malformed header"},
        {replay_bytes(low_view), "malformed header"},
        {replay_bytes(tall_view), "malformed header"},
    };
    for (const auto& [input, why] : refused) {
        EXPECT_FALSE(read_replay(input, error)) << why;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

// A run an older game kept has no view in its file: it was played in the desktop's.
TEST(ReplayBytes, TheFirstFormatReadsAsPlayedInTheDesktopView) {
    Replay r{.game_version = "1.0.0", .frames = 60, .score = 1, .view_h = 700, .input = {}};
    r.input[5] = {{InputEvent::Type::press, 10, 20}};
    // Written in the present format, then turned into the first by taking out the view, setting
    // the format number to 1 and renewing the checksum.
    std::string bytes = replay_bytes(r);
    std::string view_bits;
    std::uint64_t bits;
    std::memcpy(&bits, &r.view_h, sizeof bits);
    eng::put_fixed(view_bits, bits, 8);
    const std::size_t at = bytes.find(view_bits);
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, view_bits.size());
    bytes[4] = 1;
    std::string crc;
    // Bytes 5 to 8 hold the checksum of everything from byte 9 on, so it is worked out after the
    // view is gone.
    eng::put_fixed(crc, eng::crc32(std::string_view(bytes).substr(9)), 4);
    bytes.replace(5, 4, crc);
    std::string error;
    const auto back = read_replay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->view_h, desktop_view_h);
    // The events still decode, so the reader did not skip eight bytes for a view that is not
    // there.
    EXPECT_EQ(back->input.at(5).at(0).y, 20);
}
