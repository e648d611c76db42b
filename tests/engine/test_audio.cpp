/*
 * Plays tones through OpenAL's loopback device, which renders when asked instead of feeding a
 * sound card, and tells from the peak level whether a voice sounds. Time moves only as samples are
 * rendered, so the order and length of the render calls are each test's clock. Helpers build WAV
 * files chunk by chunk and Vorbis files through the asset writer, whole or broken, and the fixture
 * loads them from a folder of its own. The last two tests need no loopback: one uses a silent
 * Audio, the other a process in which no sound card can be found.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "ogg.h"

namespace {

namespace fs = std::filesystem;
using eng::Audio;
using eng::Manifest;

// Both the device's rate and that of most test files, so seconds times this gives the frames to
// render.
constexpr int rate = 44100;
constexpr double tone_hz = 440;
// Half of full scale, far above the loud threshold, so a sounding voice has room to lose level in
// the mixer and still pass.
constexpr double tone_amplitude = 0.5;
constexpr double short_seconds = 0.1;
constexpr double long_seconds = 1.0;
// OpenAL ramps gain changes over its next mixing update; rendering this long first lets a
// new gain settle before a level is read.
constexpr double settle_seconds = 0.05;
// Levels between this and the silent threshold satisfy neither check, so a faint remainder can't
// be taken for either state.
constexpr double loud = 0.1;
constexpr double silent = 1e-3;
// Must equal the number of voices Audio holds, as the stealing tests fill the pool exactly.
constexpr int pool_size = 32;

// ---- WAV bytes, built piece by piece so broken files are easy to describe ----

std::string le(std::uint32_t value, int bytes) {
    // Lowest byte first, as WAV stores numbers: 44100, which is 0xAC44, becomes 44 AC in two
    // bytes. At most 4 bytes may be asked for, since a shift by 32 is undefined.
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string chunk(std::string_view id, std::string_view body) {
    std::string out = std::string(id) + le(static_cast<std::uint32_t>(body.size()), 4) + std::string(body);
    // Chunks start at even offsets. The padding byte isn't counted in the size: a body of 3 bytes
    // says 3 and takes 4.
    if (body.size() % 2) out += '\0';
    return out;
}

std::string fmt_body(int format, int channels, int sample_rate, int bits) {
    // The bytes of one frame over all channels: stereo at 16 bits gives 4, and at 22050 Hz 88200
    // bytes a second. Nothing is checked, so a test can also describe a format that can't be
    // played.
    const int block = channels * bits / 8;
    return le(format, 2) + le(channels, 2) + le(sample_rate, 4) + le(sample_rate * block, 4) + le(block, 2) +
           le(bits, 2);
}

std::string tone_samples(int channels, int sample_rate, double seconds) {
    std::string out;
    // 0.1 seconds at 44100 Hz is 4410 frames, the number the fact chunk gives further down.
    const int frames = static_cast<int>(sample_rate * seconds);
    for (int i = 0; i < frames; ++i) {
        const double s = tone_amplitude * std::sin(2 * std::numbers::pi * tone_hz * i / sample_rate);
        // The same sample goes to every channel. A negative one wraps into the unsigned type as
        // its two's complement, which is how 16-bit WAV stores it: -1 becomes FFFF.
        for (int c = 0; c < channels; ++c) out += le(static_cast<std::uint16_t>(std::lround(s * 32767)), 2);
    }
    return out;
}

std::string riff(std::string_view chunks) {
    // The size counts what follows it: the 4 bytes of WAVE and the chunks, but not the 8 bytes
    // before.
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + std::string(chunks);
}

std::string tone_wav(double seconds, int channels = 1, int sample_rate = rate) {
    // Format 1 is plain PCM, here with 16 bits a sample.
    return riff(chunk("fmt ", fmt_body(1, channels, sample_rate, 16)) +
                chunk("data", tone_samples(channels, sample_rate, seconds)));
}

void write_file(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // a test loads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The tone as the asset generator ships a sound: mono Ogg Vorbis.
std::string tone_vorbis(const fs::path& scratch, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(tone_amplitude * std::sin(2 * std::numbers::pi * tone_hz * i / rate));
    // Goes through a file, then reads it back, so that tests can cut or damage the bytes. The
    // scratch folder must exist already.
    ag::write_vorbis(scratch, samples);
    std::ifstream in(scratch, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path scratch_dir() {
    // There is no current test outside a running one, so this can't be used to set up a global.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() /
           ("vorlin-audio-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
}

// ---- a loopback Audio with a short tone, a long tone and a few sounds sharing the long one ----

class LoopbackAudio : public testing::Test {
protected:
    void SetUp() override {
        audio_ = Audio::open_loopback(rate);
        // TearDown still runs after a skip, and removing a folder that was never made does
        // nothing.
        if (!audio_) GTEST_SKIP() << "OpenAL loopback is unavailable";
        fs::create_directories(dir_);
        write_file(dir_ / "short.wav", tone_wav(short_seconds));
        write_file(dir_ / "long.wav", tone_wav(long_seconds));
        Manifest manifest;
        // Gain is kept by sound name, not by file. Giving the long tone several names lets a test
        // mute some voices and listen for another.
        manifest.sounds = {{"sn_short", "short.wav"},
                           {"sn_long", "long.wav"},
                           {"sn_fill", "long.wav"},
                           {"sn_low", "long.wav"},
                           {"sn_new", "long.wav"}};
        ASSERT_TRUE(audio_->load(manifest, dir_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Rendering is what moves the voices on; the peak is of no use here.
    void advance(double seconds) { audio_->render_peak(static_cast<int>(seconds * rate)); }
    double level_after(double seconds) {
        advance(seconds);
        // Listens for 441 frames, a hundredth of a second. That is more than four cycles of the
        // tone, so a sounding voice shows its peak wherever the window starts.
        return audio_->render_peak(rate / 100);
    }
    double level() { return level_after(settle_seconds); }

    fs::path dir_ = scratch_dir();
    std::unique_ptr<Audio> audio_;
};

TEST_F(LoopbackAudio, GainSilencesAndRestoresAVoiceWhileItPlays) {
    // Set before any voice exists, so the play must take up the gain kept for the sound. The four
    // readings take 0.24 seconds in all, well within the one-second tone, so silence can't come
    // from its end.
    audio_->set_gain("sn_long", 0);
    audio_->play("sn_long", 10, false);
    EXPECT_LT(level(), silent) << "gain 0 before the play";
    audio_->set_gain("sn_long", 1);
    EXPECT_GT(level(), loud) << "gain 1 while playing";
    audio_->set_gain("sn_long", 0);
    EXPECT_LT(level(), silent) << "gain 0 while playing";
    audio_->set_gain("sn_long", 1);
    EXPECT_GT(level(), loud) << "gain 1 again while playing";
}

TEST_F(LoopbackAudio, OnlyALoopingVoiceOutlastsItsSound) {
    audio_->play("sn_short", 10, false);
    // Read at 0.15 seconds, when the 0.1 second sound is over.
    EXPECT_LT(level_after(1.5 * short_seconds), silent);
    audio_->play("sn_short", 10, true);
    // At 0.35 seconds the loop is in its fourth pass.
    EXPECT_GT(level_after(3.5 * short_seconds), loud);
}

TEST_F(LoopbackAudio, PitchSetWhilePlayingStretchesTheVoice) {
    audio_->play("sn_short", 10, false);
    advance(0.2 * short_seconds);
    audio_->set_pitch("sn_short", 0.5);  // the remaining 0.8 now lasts 1.6: it ends at 1.8
    EXPECT_GT(level_after(1.1 * short_seconds), loud) << "at 1.3, past the length at pitch 1";
    // The reading before took 0.1 of the sound's length itself, so this one starts at 1.3 + 0.1 +
    // 0.6 = 2.0.
    EXPECT_LT(level_after(0.6 * short_seconds), silent) << "at 2.0, past the stretched end";
}

TEST_F(LoopbackAudio, ThirtyThirdPlayStealsTheLowestPriorityVoice) {
    // sn_low is neither first nor last, so a pool that steals by age, or that holds more or
    // fewer than 32 voices, leaves it sounding or drops sn_new.
    audio_->play("sn_fill", 10, true);
    audio_->play("sn_low", 1, true);
    // Thirty more voices, with the two above, fill the pool of 32.
    for (int i = 2; i < pool_size; ++i) audio_->play("sn_fill", 10, true);
    audio_->play("sn_new", 5, true);
    // With these two muted, sn_low is the one sound that could still be heard.
    audio_->set_gain("sn_fill", 0);
    audio_->set_gain("sn_new", 0);
    EXPECT_LT(level(), silent) << "sn_low still sounds";
    audio_->set_gain("sn_new", 1);
    EXPECT_GT(level(), loud) << "sn_new did not get a voice";
}

TEST_F(LoopbackAudio, PlayThatOutranksNoVoiceIsDropped) {
    // Fills the pool with voices of priority 10, which the later plays have to match.
    for (int i = 0; i < pool_size; ++i) audio_->play("sn_fill", 10, true);
    audio_->set_gain("sn_fill", 0);
    // The gain of sn_new was left at 1, so it would be heard if it had taken a voice.
    audio_->play("sn_new", 5, true);
    EXPECT_LT(level(), silent) << "a lower priority play took a voice";
    // A play of equal priority does take a voice from a full pool.
    audio_->play("sn_new", 10, true);
    EXPECT_GT(level(), loud) << "an equal priority play found no voice";
}

TEST_F(LoopbackAudio, ReadsVorbisAndWavFilesOfEveryLayout) {
    // Each file holds the same short tone in another layout. The last one claims a data size far
    // beyond its end and must play just the samples it has.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"vorbis", tone_vorbis(dir_ / "scratch.ogg", short_seconds)},
        {"mono", tone_wav(short_seconds)},
        {"stereo at 22050 Hz", tone_wav(short_seconds, 2, 22050)},
        {"odd LIST chunk before fmt, fact after",
         riff(chunk("LIST", "odd") + chunk("fmt ", fmt_body(1, 1, rate, 16)) + chunk("fact", le(4410, 4)) +
              chunk("data", tone_samples(1, rate, short_seconds)))},
        {"fmt with its 18-byte extended form", riff(chunk("fmt ", fmt_body(1, 1, rate, 16) + le(0, 2)) +
                                                    chunk("data", tone_samples(1, rate, short_seconds)))},
        {"data size never patched by its writer",
         riff(chunk("fmt ", fmt_body(1, 1, rate, 16)) + "data" + le(0xFFFFFFFF, 4) +
              tone_samples(1, rate, short_seconds))},
    };
    Manifest manifest;
    for (const auto& c : cases) {
        // The Vorbis file gets the .wav ending too, so its kind has to be told from its bytes.
        write_file(dir_ / (std::string(c.name) + ".wav"), c.bytes);
        manifest.sounds.push_back({c.name, std::string(c.name) + ".wav"});
    }
    ASSERT_TRUE(audio_->load(manifest, dir_));
    for (const auto& c : cases) {
        audio_->play(c.name, 10, false);
        // Needs no time to settle, as no gain was changed.
        EXPECT_GT(level_after(0), loud) << c.name;
        // Silence by 0.16 seconds shows that rate and channels were read rightly: stereo taken for
        // mono would last twice as long. It also leaves the next case to sound alone.
        EXPECT_LT(level_after(1.5 * short_seconds), silent) << c.name << " lasts too long";
    }
}

TEST_F(LoopbackAudio, BrokenFilesAreReportedOnceAndStaySilent) {
    const std::string data = chunk("data", tone_samples(1, rate, short_seconds));
    // Long enough that most of the file is sound rather than the codec's headers.
    const std::string vorbis = tone_vorbis(dir_ / "scratch.ogg", 5 * long_seconds);
    std::string damaged = vorbis;
    // Flips 64 bytes two thirds of the way in, so the headers and the first part of the sound stay
    // whole.
    for (std::size_t i = damaged.size() * 2 / 3; i < damaged.size() * 2 / 3 + 64; ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    // Each file is broken in its own way: empty, not a sound file, a layout that isn't played, a
    // chunk missing or shorter than it says, or a Vorbis stream that is damaged or cut.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"sn_empty", ""},
        {"sn_not_riff", "ID3\x04 certainly not a wave file"},
        {"sn_8_bit", riff(chunk("fmt ", fmt_body(1, 1, rate, 8)) + data)},
        {"sn_float", riff(chunk("fmt ", fmt_body(3, 1, rate, 32)) + data)},
        {"sn_six_channels", riff(chunk("fmt ", fmt_body(1, 6, rate, 16)) + data)},
        {"sn_rate_0", riff(chunk("fmt ", fmt_body(1, 1, 0, 16)) + data)},
        {"sn_no_data", riff(chunk("fmt ", fmt_body(1, 1, rate, 16)))},
        {"sn_no_fmt", riff(data)},
        {"sn_empty_data", riff(chunk("fmt ", fmt_body(1, 1, rate, 16)) + chunk("data", ""))},
        {"sn_truncated_fmt", riff("fmt " + le(16, 4) + std::string(6, '\1'))},
        {"sn_ogg_not_vorbis", "OggS" + std::string(200, '\x5a')},
        {"sn_vorbis_cut_in_its_headers", vorbis.substr(0, 120)},
        {"sn_vorbis_damaged_part_way", damaged},
        {"sn_vorbis_cut_short", vorbis.substr(0, vorbis.size() - 100)},
    };
    Manifest manifest;
    // The good sound comes first, so every sound from index 1 on must fail.
    manifest.sounds = {{"sn_good", "short.wav"}, {"sn_missing", "missing.wav"}};
    for (const auto& c : cases) {
        write_file(dir_ / (std::string(c.name) + ".wav"), c.bytes);
        manifest.sounds.push_back({c.name, std::string(c.name) + ".wav"});
    }

    // Capturing covers the load alone, so the report holds nothing from the plays that follow.
    testing::internal::CaptureStderr();
    // One bad file is enough for false, though the good sound is still loaded and plays below.
    EXPECT_FALSE(audio_->load(manifest, dir_));
    const std::string report = testing::internal::GetCapturedStderr();

    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(report.substr(at, end - at));
    // One line for each sound but the good one. This also keeps the index below within the lines.
    ASSERT_EQ(lines.size(), manifest.sounds.size() - 1) << report;
    for (std::size_t i = 1; i < manifest.sounds.size(); ++i) {
        // Reports come in the manifest's order, so line i - 1 belongs to sound i.
        EXPECT_NE(lines[i - 1].find(manifest.sounds[i].name + ":"), std::string::npos) << lines[i - 1];
        audio_->play(manifest.sounds[i].name, 10, false);
    }
    // All the broken sounds were played together, so any one of them sounding would show here.
    EXPECT_LT(level_after(0), silent);
    audio_->play("sn_good", 10, false);
    EXPECT_GT(level_after(0), loud) << "a broken file took the good one down with it";
}

TEST(SilentAudio, KeepsGainsAndPitchesPerSound) {
    auto audio = Audio::open_silent();
    EXPECT_FALSE(audio->has_device());
    Manifest manifest;
    manifest.sounds = {{"sn_a", "nowhere.wav"}, {"sn_b", "nowhere.wav"}};
    // The files don't exist, yet the load succeeds: without a device it needs just the names.
    EXPECT_TRUE(audio->load(manifest, "/nonexistent"));

    // Pointers to the methods let gain and pitch go through the same checks.
    const struct {
        const char* what;
        void (Audio::*set)(std::string_view, double);
        double (Audio::*get)(std::string_view) const;
    } cases[] = {{"gain", &Audio::set_gain, &Audio::gain}, {"pitch", &Audio::set_pitch, &Audio::pitch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Audio& a = *audio;
        EXPECT_EQ((a.*c.get)("sn_a"), 1.0);
        (a.*c.set)("sn_a", 0.4);
        // An exact comparison, which holds because the value is kept as a double; 0.4 stored as a
        // float would come back slightly off.
        EXPECT_EQ((a.*c.get)("sn_a"), 0.4);
        EXPECT_EQ((a.*c.get)("sn_b"), 1.0) << "belongs to sn_a only";
        (a.*c.set)("sn_unknown", 0.3);
        // Setting a sound the manifest doesn't name has no effect, and it reads as the default 1.
        EXPECT_EQ((a.*c.get)("sn_unknown"), 1.0);
        (a.*c.set)("sn_b", -2);
        // A negative value is raised to 0.
        EXPECT_EQ((a.*c.get)("sn_b"), 0.0) << "OpenAL has no negative values";
    }
    // Plays of a known and an unknown sound must both be harmless without a device.
    audio->play("sn_a", 25, false);
    audio->play("sn_unknown", 25, true);
    EXPECT_EQ(audio->render_peak(64), 0.0);
}

TEST(AudioOpenDeathTest, NoSoundCardGivesASilentAudioAndOneLine) {
    // A fresh process, because OpenAL reads its settings once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the program anew and runs this test again up to the EXPECT_EXIT,
    // so the child makes its own folder and config under its own process id.
    const fs::path dir = scratch_dir();
    fs::create_directories(dir);
    const fs::path alsa_config = dir / "alsa.conf";
    write_file(alsa_config, "");
    // The exit code carries has_device() out of the child. The pattern spans the whole error
    // output, so a message from ALSA itself beside the one line would fail the test. The gain and
    // the play show that the Audio returned can be used.
    EXPECT_EXIT(
        {
            // With no PCM defined ALSA fails, noisily, the way it does on a machine without a card.
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            setenv("ALSA_CONFIG_PATH", alsa_config.c_str(), 1);
            unsetenv("ALSOFT_LOGLEVEL");
            auto audio = Audio::open();
            audio->set_gain("sn_any", 0.5);
            audio->play("sn_any", 25, false);
            std::exit(audio->has_device() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "^audio: [^\n]*silently\n$");
    fs::remove_all(dir);
}

}  // namespace
