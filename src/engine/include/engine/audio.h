// Sound over OpenAL Soft.
//
//   auto audio = Audio::open();              // the default device, or silent when none opens
//   audio->load(manifest, asset_dir);
//   audio->set_gain("sn_score", 0.4);        // per sound, at once, also for voices already playing
//   audio->play("sn_score", /*priority=*/25, /*loop=*/false);
//
// Gain and pitch belong to the sound, as in most game runtimes: they apply to the next play
// and to voices of that sound that are still sounding. A silent Audio keeps the same
// bookkeeping (gains, pitches, what was played), so game logic never depends on a device.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets.h"

namespace eng {

class Audio {
public:
    static std::unique_ptr<Audio> open();         // device, or silent if none opens
    static std::unique_ptr<Audio> open_silent();  // no device at all (headless runs)
    // Renders on demand into memory through OpenAL's loopback extension, so tests can check
    // what was actually mixed. Null when the extension is missing.
    static std::unique_ptr<Audio> open_loopback(int sample_rate);
    ~Audio();

    // False when a sound's file could not be read: stderr names it, and that sound stays
    // silent while the others play. A silent Audio takes the names only.
    bool load(const Manifest& manifest, const std::filesystem::path& dir);
    bool has_device() const;

    void play(std::string_view sound, int priority, bool loop);
    void set_gain(std::string_view sound, double gain);
    double gain(std::string_view sound) const;  // 1 until set
    void set_pitch(std::string_view sound, double pitch);
    double pitch(std::string_view sound) const;

    // Loopback only: mixes the next frames and returns their peak absolute sample (0..1).
    double render_peak(int frames);

private:
    struct Impl;
    explicit Audio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
