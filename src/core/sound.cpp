/*
 * Plays effects and the looping music through process.audio, which must be set before any call but
 * those on the log. Both switches work by gain: a sound that is off still starts, at gain 0.
 */
#include "core/sound.h"

#include <string>

#include "core/globals.h"
#include "core/process.h"
#include "engine/audio.h"
#include "engine/runtime.h"

namespace {
constexpr const char* music = "ms_music_0";
std::deque<SoundEvent> played;
}  // namespace

const std::deque<SoundEvent>& sound_log() { return played; }
void sound_log_clear() { played.clear(); }

void sound_set_gain(std::string_view sound, double gain) { process.audio->set_gain(sound, gain); }
void sound_set_pitch(std::string_view sound, double pitch) { process.audio->set_pitch(sound, pitch); }

void s_play(std::string_view sound) {
    const std::string name(sound);
    if (!truth(G.SOUND_ON)) {
        const double gain = process.audio->gain(sound);
        // Only a gain other than 0 is remembered. A second play with effects off finds 0 here, and
        // storing that would lose the gain to restore.
        if (gain != 0) {
            G.SOUND_VOLUME_MAP[name] = gain;
            process.audio->set_gain(sound, 0);
        }
    } else if (process.audio->gain(sound) == 0) {
        if (auto it = G.SOUND_VOLUME_MAP.find(name); it != G.SOUND_VOLUME_MAP.end())
            process.audio->set_gain(sound, it->second);
    }
    process.audio->play(sound, effect_priority, false);
    played.push_back({process.rt->frame(), name});
    if (played.size() > sound_log_kept) played.pop_front();
}

void music_start() {
    // Silenced before it starts, so with music off the loop runs unheard and music_set_on needs
    // only to raise its gain.
    process.audio->set_gain(music, 0);
    process.audio->play(music, music_priority, true);
    if (truth(G.MUSIC_ON)) process.audio->set_gain(music, music_gain_on);
}

void music_set_on(bool on) { process.audio->set_gain(music, on ? music_gain_on : 0); }
