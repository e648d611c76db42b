// The shipped sounds are compressed: what the game decodes must be the sound the generator
// synthesised, to the sample in length and close in level, and it must still loop cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "engine/assets.h"
#include "engine/sound_file.h"
#include "music.h"
#include "ogg.h"
#include "output.h"

namespace {

namespace fs = std::filesystem;

const fs::path asset_dir = VORLIN_TEST_ASSET_DIR;
constexpr double full_scale = 32767;

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (const float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

double rms(const eng::PcmSound& s) {
    double sum = 0;
    for (const auto v : s.samples) sum += (v / full_scale) * (v / full_scale);
    return std::sqrt(sum / static_cast<double>(s.samples.size()));
}

// The error left by the codec, against the signal's own level: how far the decoded samples
// stray from the synthesised ones, sample by sample.
double error_ratio(const std::vector<float>& meant, const eng::PcmSound& decoded) {
    double error = 0;
    for (std::size_t i = 0; i < meant.size(); ++i) {
        const double d = decoded.samples[i] / full_scale - std::clamp(meant[i], -1.0f, 1.0f);
        error += d * d;
    }
    return std::sqrt(error / static_cast<double>(meant.size())) / rms(meant);
}

void expect_same_sound(const std::vector<float>& meant, const eng::PcmSound& decoded) {
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.sample_rate, ag::sample_rate);
    ASSERT_EQ(decoded.samples.size(), meant.size()) << "the codec must keep the length to the sample";
    EXPECT_NEAR(rms(decoded) / rms(meant), 1.0, 0.02);
    EXPECT_LT(error_ratio(meant, decoded), 0.1);
}

TEST(CompressedSounds, TheShippedMusicIsTheSynthesisedLoop) {
    std::string error;
    const auto manifest = eng::load_manifest(asset_dir, error);
    ASSERT_TRUE(manifest) << error;
    const auto info = std::find_if(manifest->sounds.begin(), manifest->sounds.end(),
                                   [](const eng::SoundInfo& s) { return s.name == "ms_music_0"; });
    ASSERT_NE(info, manifest->sounds.end());
    const auto decoded = eng::read_sound(asset_dir / info->file, error);
    ASSERT_TRUE(decoded) << error;
    const std::vector<float> meant = ag::music_loop();
    expect_same_sound(meant, *decoded);
    // Round the loop point the step from the last sample to the first stays an ordinary one.
    const double seam = std::abs(decoded->samples.front() - decoded->samples.back()) / full_scale;
    EXPECT_LT(seam, 0.05);
}

TEST(CompressedSounds, AShortSoundKeepsItsLengthLevelAndQuietStart) {
    // An effect's shape: a plucked tone of a fifth of a second that fades in without a click.
    std::vector<float> pluck(static_cast<std::size_t>(ag::sample_rate / 5));
    for (std::size_t i = 0; i < pluck.size(); ++i) {
        const double t = static_cast<double>(i) / ag::sample_rate;
        pluck[i] = static_cast<float>(0.6 * std::sin(2 * std::numbers::pi * 660 * t) * std::exp(-t / 0.06) *
                                      std::min(1.0, t / 0.004));
    }
    const fs::path file = fs::temp_directory_path() / ("vorlin-pluck-" + std::to_string(getpid()) + ".ogg");
    ag::write_vorbis(file, pluck);
    std::string error;
    const auto decoded = eng::read_sound(file, error);
    fs::remove(file);
    ASSERT_TRUE(decoded) << error;
    expect_same_sound(pluck, *decoded);
    EXPECT_LT(std::abs(decoded->samples.front()), full_scale / 100) << "starts with a click";
}

// A folder drawn by an older generator holds its sounds and pages in their former formats;
// the web build packs the whole folder, so they would ship beside the new ones.
TEST(CompressedSounds, TheGeneratorRemovesTheFilesOfAFormerFormatAndNothingElse) {
    const fs::path dir = fs::temp_directory_path() / ("vorlin-assetgen-" + std::to_string(getpid()));
    fs::create_directories(dir / "icons");
    const std::vector<std::string> former = {"ms_music_0.wav", "atlas_0.png", "sn_gone.ogg"};
    const std::vector<std::string> others = {"settings.ini", "notes.txt", "icons/vorlin-16.png"};
    for (const auto& name : former) std::ofstream(dir / name) << "old";
    for (const auto& name : others) std::ofstream(dir / name) << "someone's own";
    {
        ag::Output out(dir);
        out.sound("ms_music_0", std::vector<float>(ag::sample_rate / 10));
        out.finish();
    }
    for (const auto& name : former) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : others) EXPECT_TRUE(fs::exists(dir / name)) << name;
    for (const auto& name : {"ms_music_0.ogg", "atlas_0.webp", "manifest.txt"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    fs::remove_all(dir);
}

}  // namespace
