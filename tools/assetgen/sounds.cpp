// The sound effects: short, soft at the attack, and never clipped.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "makers.h"
#include "synth.h"

namespace ag {

namespace {

// The first number of each partial is its ratio to the voice's pitch. Those of pluck and soft are
// whole multiples, which blend into one tone, while bell and glass have some that fall between and
// ring like something struck.
const std::vector<Partial> sine = {{1, 1}};
const std::vector<Partial> bell = {{1, 1}, {2.76, 0.35, 2}, {5.4, 0.18, 3}, {8.93, 0.08, 4}};
const std::vector<Partial> pluck = {{1, 1}, {2, 0.5, 1.6}, {3, 0.3, 2.2}, {4, 0.15, 3}, {5, 0.08, 4}};
const std::vector<Partial> soft = {{1, 1}, {2, 0.25, 1.5}, {3, 0.08, 2}};
const std::vector<Partial> glass = {{1, 1}, {3, 0.2, 2}, {4.2, 0.1, 3}};

// Effects peak a little under full scale; quieter ones sit lower still.
constexpr double loud = -3, medium = -6, quiet = -9;

// The voice slides up five semitones, from 79 to 84, while a shorter burst of noise gives the
// start its snap. The buffer outlasts both by at least 0.02 s, so neither is cut off.
Samples hook_shoot() {
    Samples s = silence(0.22);
    add(s, Voice{.freq = note(79),
                 .freq_end = note(84),
                 .length = 0.2,
                 .attack = 0.003,
                 .decay = 0.06,
                 .partials = pluck});
    add(s, Noise{.length = 0.06,
                 .attack = 0.002,
                 .decay = 0.02,
                 .amp = 0.6,
                 .cutoff = 5000,
                 .cutoff_end = 2500,
                 .resonance = 0.3});
    return s;
}

// Three layers make one contact: a body falling an octave from 180 to 90 Hz, a very short low
// noise for the knock, and a faint bell 5 ms later.
Samples hook_fix() {
    Samples s = silence(0.2);
    add(s,
        Voice{.freq = 180, .freq_end = 90, .length = 0.18, .attack = 0.003, .decay = 0.05, .partials = soft});
    add(s,
        Noise{.length = 0.05, .attack = 0.002, .decay = 0.015, .amp = 1.2, .cutoff = 900, .resonance = 0.5});
    add(s, Voice{.freq = note(72),
                 .start = 0.005,
                 .length = 0.1,
                 .attack = 0.002,
                 .decay = 0.03,
                 .amp = 0.2,
                 .partials = bell});
    return s;
}

// Both noises have rising cutoffs, which makes the swish. The second lies lower, at half the amp.
Samples cut() {
    Samples s = silence(0.3);
    add(s, Noise{.length = 0.28,
                 .attack = 0.06,
                 .decay = 0.09,
                 .amp = 1,
                 .cutoff = 1200,
                 .cutoff_end = 7000,
                 .resonance = 0.6});
    add(s, Noise{.length = 0.22,
                 .attack = 0.05,
                 .decay = 0.07,
                 .amp = 0.5,
                 .cutoff = 600,
                 .cutoff_end = 3000,
                 .resonance = 0.4,
                 .seed = 7});
    return s;
}

// The second note is seven semitones, a fifth, above the first and enters while that still rings.
// It ends at 0.44 s, inside the 0.45 s buffer.
Samples score() {
    Samples s = silence(0.45);
    add(s, Voice{.freq = note(84), .length = 0.45, .attack = 0.004, .decay = 0.18, .partials = bell});
    add(s, Voice{.freq = note(91),
                 .start = 0.06,
                 .length = 0.38,
                 .attack = 0.004,
                 .decay = 0.15,
                 .amp = 0.7,
                 .partials = bell});
    return s;
}

// The same leap of a fifth as in score(), but the first note is cut short at 0.08 s, just 0.01 s
// after the second begins. That one ends exactly with the buffer.
Samples coin() {
    Samples s = silence(0.4);
    add(s,
        Voice{
            .freq = note(88), .length = 0.08, .attack = 0.002, .decay = 0.05, .amp = 0.8, .partials = glass});
    add(s, Voice{.freq = note(95),
                 .start = 0.07,
                 .length = 0.33,
                 .attack = 0.002,
                 .decay = 0.12,
                 .partials = glass});
    return s;
}

// Plays the notes one step apart, each lasting for tail seconds, so they overlap whenever tail is
// longer than step. The buffer ends with the last note: four notes at step 0.06 and tail 0.25 take
// 0.18 + 0.25 = 0.43 s. The amp climbs with each note, here 0.6, 0.7, 0.8, 0.9. The list must hold
// at least one note, because size() - 1 is unsigned and would wrap round to a huge length.
Samples arpeggio(std::vector<int> notes, double step, const std::vector<Partial>& timbre, double tail) {
    Samples s = silence(step * static_cast<double>(notes.size() - 1) + tail);
    for (std::size_t i = 0; i < notes.size(); ++i)
        add(s, Voice{.freq = note(notes[i]),
                     .start = step * static_cast<double>(i),
                     .length = tail,
                     .attack = 0.004,
                     .decay = tail / 3,
                     .amp = 0.6 + 0.4 * static_cast<double>(i) / static_cast<double>(notes.size()),
                     .partials = timbre});
    return s;
}

Samples perk() { return arpeggio({72, 76, 79, 84}, 0.06, pluck, 0.25); }

// Five notes at this step and tail fill 0.34 s, so the 0.3 s of noise added on top fits in the
// buffer arpeggio() returns. Anything longer laid over it must respect that length.
Samples perk_fast() {
    Samples s = arpeggio({79, 83, 86, 91, 95}, 0.035, glass, 0.2);
    add(s, Noise{.length = 0.3,
                 .attack = 0.01,
                 .decay = 0.08,
                 .amp = 0.4,
                 .cutoff = 3000,
                 .cutoff_end = 9000,
                 .resonance = 0.8});
    return s;
}

Samples perk_jump() {
    Samples s = silence(0.35);
    add(s, Voice{.freq = note(62),
                 .freq_end = note(86),
                 .length = 0.3,
                 .attack = 0.01,
                 .decay = 0.15,
                 .vibrato = 0.3,
                 .partials = soft});
    add(s, Voice{.freq = note(86),
                 .start = 0.22,
                 .length = 0.13,
                 .attack = 0.004,
                 .decay = 0.05,
                 .amp = 0.4,
                 .partials = bell});
    return s;
}

Samples colour_dance() {
    Samples s = arpeggio({72, 76, 79, 83, 86, 91}, 0.045, bell, 0.22);
    add(s,
        Noise{.length = 0.45, .attack = 0.05, .decay = 0.15, .amp = 0.3, .cutoff = 8000, .resonance = 0.9});
    return s;
}

// A low thud; the pair differ in pitch and weight.
Samples dead(double pitch, double body) {
    // With a pitch of 110 the first voice falls from 110 to 49.5 Hz, and a second, lower one
    // follows at 0.11 s from 82.5 to 38.5 Hz, like a bounce. The body value sets the noise alone,
    // and since make_sounds() levels the finished mix, it shifts the balance rather than the
    // loudness.
    Samples s = silence(0.48);
    add(s, Voice{.freq = pitch,
                 .freq_end = pitch * 0.45,
                 .length = 0.45,
                 .attack = 0.005,
                 .decay = 0.14,
                 .partials = soft});
    add(s, Noise{.length = 0.2,
                 .attack = 0.003,
                 .decay = 0.05,
                 .amp = body,
                 .cutoff = 350,
                 .cutoff_end = 120,
                 .resonance = 0.4});
    add(s, Voice{.freq = pitch * 0.75,
                 .freq_end = pitch * 0.35,
                 .start = 0.11,
                 .length = 0.35,
                 .attack = 0.005,
                 .decay = 0.1,
                 .amp = 0.7,
                 .partials = soft});
    return s;
}

// The hero knocking into things: a soft tap, a little different each time.
Samples hero_hit(int variant) {
    Samples s = silence(0.16);
    // Variants 0 to 3 give 260, 295, 330 and 365 Hz. The noise cutoff rises along with them, from
    // 1500 to 2700, and each variant has its own fixed seed, 11 to 14, so the taps differ from one
    // another but not from build to build.
    const double pitch = 260 + 35 * variant;
    add(s, Voice{.freq = pitch,
                 .freq_end = pitch * 0.7,
                 .length = 0.14,
                 .attack = 0.003,
                 .decay = 0.035,
                 .partials = soft});
    add(s, Noise{.length = 0.04,
                 .attack = 0.002,
                 .decay = 0.01,
                 .amp = 0.6,
                 .cutoff = 1500.0 + 400 * variant,
                 .resonance = 0.5,
                 .seed = static_cast<std::uint32_t>(11 + variant)});
    return s;
}

// The shortest of the effects: a quick downward blip with a click of noise on its front.
Samples button() {
    Samples s = silence(0.08);
    add(s, Voice{.freq = 1400,
                 .freq_end = 900,
                 .length = 0.06,
                 .attack = 0.002,
                 .decay = 0.015,
                 .partials = soft});
    add(s,
        Noise{.length = 0.02, .attack = 0.001, .decay = 0.006, .amp = 0.5, .cutoff = 4000, .resonance = 0.5});
    return s;
}

// A rising rush of noise leads into a chord of four notes struck together at 0.14 s. The noise
// lasts until 0.28 s, so the two overlap, and the chord's end at 0.46 s sets the buffer length.
Samples game_start() {
    Samples s = silence(0.46);
    add(s, Noise{.length = 0.28,
                 .attack = 0.08,
                 .decay = 0.2,
                 .amp = 0.6,
                 .cutoff = 800,
                 .cutoff_end = 6000,
                 .resonance = 0.6});
    for (const int n : {67, 72, 76, 79})
        add(s, Voice{.freq = note(n),
                     .start = 0.14,
                     .length = 0.32,
                     .attack = 0.006,
                     .decay = 0.14,
                     .amp = 0.5,
                     .partials = pluck});
    return s;
}

// The same intervals as perk(), an octave higher and on glass instead of pluck, with a brief noise
// at the front.
Samples skin_buy() {
    Samples s = arpeggio({84, 88, 91, 96}, 0.05, glass, 0.25);
    add(s,
        Noise{.length = 0.12, .attack = 0.003, .decay = 0.03, .amp = 0.3, .cutoff = 6000, .resonance = 0.7});
    return s;
}

Samples skin_denied() {
    Samples s = silence(0.3);
    // Two equal buzzes with a gap of 0.01 s: the first ends at 0.12 s and the second starts at
    // 0.13 s. Their partials are odd multiples alone, which gives a hollow, reedy tone.
    for (const double start : {0.0, 0.13})
        add(s, Voice{.freq = 196,
                     .freq_end = 170,
                     .start = start,
                     .length = 0.12,
                     .attack = 0.005,
                     .decay = 0.08,
                     .partials = {{1, 1}, {3, 0.4}, {5, 0.2}, {7, 0.1}}});
    return s;
}

Samples tut_good() { return arpeggio({76, 79, 84}, 0.08, bell, 0.3); }

Samples tut_bad() {
    Samples s = silence(0.45);
    add(s, Voice{.freq = note(67), .length = 0.2, .attack = 0.006, .decay = 0.12, .partials = soft});
    add(s, Voice{.freq = note(63),
                 .freq_end = note(61),
                 .start = 0.16,
                 .length = 0.29,
                 .attack = 0.006,
                 .decay = 0.15,
                 .partials = soft});
    return s;
}

}  // namespace

void make_sounds(Output& out) {
    // Each row holds a name, a maker and a level. The makers take no arguments here, so those with
    // parameters are wrapped in lambdas that fix the variant. The name serves as both the manifest
    // name and the file name: sn_coin becomes sn_coin.ogg.
    const std::vector<std::tuple<std::string, std::function<Samples()>, double>> effects = {
        {"sn_button", button, quiet},
        {"sn_coin", coin, medium},
        {"sn_colour_dance", colour_dance, medium},
        {"sn_cut", cut, medium},
        {"sn_dead_0", [] { return dead(110, 1.2); }, loud},
        {"sn_dead_1", [] { return dead(92, 1.6); }, loud},
        {"sn_game_start", game_start, medium},
        {"sn_hero_hit_0", [] { return hero_hit(0); }, quiet},
        {"sn_hero_hit_1", [] { return hero_hit(1); }, quiet},
        {"sn_hero_hit_2", [] { return hero_hit(2); }, quiet},
        {"sn_hero_hit_3", [] { return hero_hit(3); }, quiet},
        {"sn_hook_fix", hook_fix, medium},
        {"sn_hook_shoot", hook_shoot, medium},
        {"sn_perk", perk, medium},
        {"sn_perk_fast", perk_fast, medium},
        {"sn_perk_jump", perk_jump, medium},
        {"sn_score", score, medium},
        {"sn_skin_buy", skin_buy, medium},
        {"sn_skin_denied", skin_denied, quiet},
        {"sn_tut_bad", tut_bad, medium},
        {"sn_tut_good", tut_good, medium},
    };
    for (const auto& [name, make, level] : effects) {
        Samples s = make();
        // Levelling comes after all layers are summed, because added voices can pass full scale
        // and write_vorbis() would clip them. It also means that the amps inside a maker matter
        // relative to one another, while the level column decides how loud the effect ends up.
        normalise(s, level);
        out.sound(name, s);
    }
}

}  // namespace ag
