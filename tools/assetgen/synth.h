// Additive voices, filtered noise and level control for the sound effects and the music.
//
//   Samples s = silence(0.3);
//   add(s, {.freq = 880, .length = 0.3, .decay = 0.08, .partials = bell});
//   normalise(s, -3);
#pragma once
#include <cstdint>
#include <vector>

namespace ag {

using Samples = std::vector<float>;

struct Partial {
    double ratio = 1, amp = 1;
    double decay_scale = 1;  // higher partials usually die sooner
};

struct Voice {
    double freq = 440;
    double freq_end = 0;             // glides exponentially to this when set
    double start = 0, length = 0.2;  // seconds
    double attack = 0.004;           // a raised-cosine rise, so nothing clicks in
    double decay = 1e9;              // time constant of the exponential fall, seconds
    double release = 0.008;          // the final fade, so a cut never clicks
    double amp = 1;
    double vibrato = 0;  // depth in semitones at 5 Hz
    std::vector<Partial> partials = {{1, 1}};
};

struct Noise {
    double start = 0, length = 0.2;
    double attack = 0.01, decay = 1e9, amp = 1;
    double cutoff = 2000, cutoff_end = 0;  // band centre in Hz, swept exponentially when set
    double resonance = 0.7;                // 0 broad .. 1 narrow
    std::uint32_t seed = 1;
};

// Where a voice that runs past the end goes: cut off, or round to the start (for loops).
enum class Tail { cut, wrap };

Samples silence(double seconds);
void add(Samples& out, const Voice& v, Tail tail = Tail::cut);
void add(Samples& out, const Noise& n);
// Scales so the loudest sample sits at peak_db below full scale.
void normalise(Samples& s, double peak_db);
double peak(const Samples& s);

// Equal-tempered pitch of a MIDI note number.
double note(int midi);

}  // namespace ag
