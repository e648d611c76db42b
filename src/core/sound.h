// Sound effects under the player's sound switch, and the music level.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

inline constexpr double music_gain_on = 0.62;
inline constexpr int music_priority = 30;
inline constexpr int effect_priority = 25;

// Plays one effect once. With effects off it still plays, silently, remembering the gain it
// had so that it comes back when effects are switched on again.
void s_play(std::string_view sound);
// Gain and pitch a caller may give an effect just before s_play.
void sound_set_gain(std::string_view sound, double gain);
void sound_set_pitch(std::string_view sound, double pitch);

void music_start();
void music_set_on(bool on);

// The effects started since the game booted, for the state dump that tests and replays
// compare: the newest ones only, so that a session of any length holds no more of them.
struct SoundEvent {
    long frame;
    std::string name;
};
inline constexpr std::size_t sound_log_kept = 1000;
const std::deque<SoundEvent>& sound_log();
void sound_log_clear();
