// The menu and play tune: a calm 16-bar loop in F. Every note that rings past the end wraps
// round to the start, and the echo runs in a circle, so the loop point cannot be heard.
#include <array>
#include <vector>

#include "makers.h"
#include "music.h"
#include "ogg.h"
#include "synth.h"

namespace ag {

namespace {

constexpr double beat = 60.0 / 84;
constexpr int beats_per_bar = 4, bars_per_chord = 2, passes = 2;

struct Chord {
    int root;                  // bass note
    std::array<int, 4> tones;  // the pad, low to high
};

// Fmaj7, Dm7, Bbmaj7, C6: warm, unresolved, and happy to go round again.
const std::array<Chord, 4> progression = {{
    {41, {57, 60, 64, 65}},
    {38, {57, 60, 62, 65}},
    {46, {58, 62, 65, 69}},
    {36, {55, 60, 64, 69}},
}};

const std::vector<Partial> pad_timbre = {{1, 1}, {2, 0.18, 1}, {3, 0.05, 1}};
const std::vector<Partial> bass_timbre = {{1, 1}, {2, 0.3, 1.5}};
const std::vector<Partial> bell_timbre = {{1, 1}, {2.76, 0.25, 2.5}, {5.4, 0.08, 4}};

constexpr double chord_length = beat * beats_per_bar * bars_per_chord;
constexpr double loop_length = chord_length * progression.size() * passes;

void pad(Samples& out, double at, const Chord& c) {
    for (std::size_t i = 0; i < c.tones.size(); ++i)
        add(out,
            Voice{.freq = note(c.tones[i]),
                  .start = at,
                  .length = chord_length + 0.8,
                  .attack = 0.9,
                  .release = 1.4,
                  .amp = 0.16,
                  .vibrato = 0.04 + 0.01 * static_cast<double>(i),
                  .partials = pad_timbre},
            Tail::wrap);
}

void bass(Samples& out, double at, const Chord& c) {
    for (int bar = 0; bar < bars_per_chord; ++bar) {
        const double start = at + bar * beats_per_bar * beat;
        add(out,
            Voice{.freq = note(c.root),
                  .start = start,
                  .length = beat * 2.2,
                  .attack = 0.02,
                  .decay = 0.9,
                  .release = 0.3,
                  .amp = 0.5,
                  .partials = bass_timbre},
            Tail::wrap);
        add(out,
            Voice{.freq = note(c.root + 7),
                  .start = start + 2 * beat,
                  .length = beat * 1.8,
                  .attack = 0.02,
                  .decay = 0.7,
                  .release = 0.3,
                  .amp = 0.32,
                  .partials = bass_timbre},
            Tail::wrap);
    }
}

// Eighth notes climbing the chord an octave up, with rests so it breathes.
void arpeggio(Samples& out, double at, const Chord& c) {
    constexpr std::array<int, 8> steps = {0, 2, 3, -1, 1, 3, 2, -1};
    for (int bar = 0; bar < bars_per_chord; ++bar)
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] < 0) continue;
            const double start = at + (bar * beats_per_bar + static_cast<double>(i) / 2) * beat;
            add(out,
                Voice{.freq = note(c.tones[static_cast<std::size_t>(steps[i])] + 12),
                      .start = start,
                      .length = beat * 1.5,
                      .attack = 0.006,
                      .decay = 0.3,
                      .release = 0.1,
                      .amp = 0.14,
                      .partials = bell_timbre},
                Tail::wrap);
        }
}

// A slow tune over the second time round: (beat offset in the chord, note, beats held).
struct Note {
    double at;
    int pitch;
    double held;
};
const std::array<std::vector<Note>, 4> tune = {{
    {{0, 72, 3}, {3, 69, 1}, {4, 67, 2}, {6, 69, 2}},
    {{0, 65, 3}, {3, 67, 1}, {4, 69, 4}},
    {{0, 70, 2}, {2, 69, 2}, {4, 65, 2}, {6, 62, 2}},
    {{0, 64, 3}, {3, 67, 1}, {4, 72, 4}},
}};

void melody(Samples& out, double at, std::size_t chord) {
    for (const Note& n : tune[chord])
        add(out,
            Voice{.freq = note(n.pitch + 12),
                  .start = at + n.at * beat,
                  .length = n.held * beat + 0.4,
                  .attack = 0.03,
                  .decay = 1.2,
                  .release = 0.35,
                  .amp = 0.2,
                  .vibrato = 0.08,
                  .partials = bell_timbre},
            Tail::wrap);
}

// A feedback echo that runs round the loop, so the repeats of the last bar land in the first.
void circular_echo(Samples& s, double delay, double feedback) {
    const std::size_t n = s.size(), d = static_cast<std::size_t>(delay * sample_rate);
    const Samples dry = s;
    constexpr int settle_rounds = 6;  // feedback^rounds is far below hearing
    for (int round = 0; round < settle_rounds; ++round)
        for (std::size_t i = 0; i < n; ++i) s[i] = dry[i] + static_cast<float>(feedback) * s[(i + n - d) % n];
}

}  // namespace

Samples music_loop() {
    Samples bed = silence(loop_length), lead = silence(loop_length);
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < progression.size(); ++i) {
            const double at =
                (pass * static_cast<double>(progression.size()) + static_cast<double>(i)) * chord_length;
            pad(bed, at, progression[i]);
            bass(bed, at, progression[i]);
            arpeggio(lead, at, progression[i]);
            if (pass == 1) melody(lead, at, i);
        }
    circular_echo(lead, beat * 0.75, 0.35);
    for (std::size_t i = 0; i < bed.size(); ++i) bed[i] += lead[i];
    normalise(bed, -6);
    return bed;
}

void make_music(Output& out) { out.sound("ms_music_0", music_loop()); }

}  // namespace ag
