/*
 * Plays effects and music through G.audio, applying the on/off settings as gain rather than by
 * skipping playback. A muted effect is still played and logged, while its gain waits in
 * SOUND_VOLUME_MAP for the next play with sound on.
 */
#include "shell/sound.h"

#include <string>

#include "shell/globals.h"

namespace {
constexpr const char* music = "ms_music_0";
}

void sound_set_gain(std::string_view sound, double gain) { G.audio->set_gain(sound, gain); }
void sound_set_pitch(std::string_view sound, double pitch) { G.audio->set_pitch(sound, pitch); }

void s_play(std::string_view sound) {
    const std::string name(sound);
    if (!truth(G.SOUND_ON)) {
        const double gain = G.audio->gain(sound);
        if (gain != 0) {
            G.SOUND_VOLUME_MAP[name] = gain;
            G.audio->set_gain(sound, 0);
        }
    } else if (G.audio->gain(sound) == 0) {
        if (auto it = G.SOUND_VOLUME_MAP.find(name); it != G.SOUND_VOLUME_MAP.end())
            G.audio->set_gain(sound, it->second);
    }
    G.audio->play(sound, effect_priority, false);
    G.sound_log.push_back({G.rt->frame(), name});
}

void music_start() {
    // Silent first: with music off the track still runs, so music_set_on only has to raise the
    // gain.
    G.audio->set_gain(music, 0);
    G.audio->play(music, music_priority, true);
    if (truth(G.MUSIC_ON)) G.audio->set_gain(music, music_gain_on);
}

void music_set_on(bool on) { G.audio->set_gain(music, on ? music_gain_on : 0); }
