/*
 * Mixes sine partials and filtered noise into a float buffer that silence sizes beforehand. Both
 * add overloads sum onto what is already there, each sample shaped by the shared envelope, and
 * neither limits the result, so levels can pass 1 while sounds pile up. Calling normalise last
 * brings the finished mix to its level.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "ogg.h"

namespace ag {

namespace {

// The last few milliseconds of every noise burst fade to zero, so a cut never clicks.
constexpr double noise_release = 0.008;

// Multiplies a cosine rise, an exponential fall and a linear final fade. With an attack of 0.004,
// t = 0.002 gives a rise of 0.5; an attack of 0 skips the division and starts at full level.
double envelope(double t, double length, double attack, double decay, double release) {
    if (t < 0 || t >= length) return 0;
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(pi * t / attack) : 1;
    const double tail = std::min(1.0, (length - t) / release);
    return rise * std::exp(-t / decay) * tail;
}

std::size_t samples_in(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * sample_rate));
}

}  // namespace

Samples silence(double seconds) { return Samples(samples_in(seconds), 0.0f); }

double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void add(Samples& out, const Voice& v, Tail tail) {
    if (out.empty()) return;
    const std::size_t first = samples_in(v.start), count = samples_in(v.length);
    const double glide = v.freq_end > 0 ? std::log(v.freq_end / v.freq) / v.length : 0;
    // Each partial keeps a running phase, so a glide or vibrato changes its pitch without a jump
    // in the wave.
    std::vector<double> phase(v.partials.size(), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        double f = v.freq * std::exp(glide * t);
        if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato * std::sin(2 * pi * 5 * t) / 12);
        double sum = 0;
        for (std::size_t k = 0; k < v.partials.size(); ++k) {
            const Partial& p = v.partials[k];
            const double fk = f * p.ratio;
            if (fk >= sample_rate / 2.0) continue;  // no aliasing from high partials
            sum += p.amp * std::sin(phase[k]) *
                   envelope(t, v.length, v.attack, v.decay / p.decay_scale, v.release);
            phase[k] += 2 * pi * fk / sample_rate;
        }
        std::size_t at = first + i;
        // Wrapping by remainder lets a voice longer than the buffer go round several times; the
        // empty check above keeps this from dividing by zero.
        if (at >= out.size()) {
            if (tail == Tail::cut) break;
            at %= out.size();
        }
        out[at] += static_cast<float>(v.amp * sum);
    }
}

void add(Samples& out, const Noise& n) {
    const std::size_t first = samples_in(n.start), count = samples_in(n.length);
    const double sweep = n.cutoff_end > 0 ? std::log(n.cutoff_end / n.cutoff) / n.length : 0;
    const double damping = 2 * (1 - 0.95 * std::clamp(n.resonance, 0.0, 1.0));
    // Xorshift never leaves a state of 0, so the added 1 lets seed 0 start from 1. The same seed
    // repeats the same noise.
    std::uint32_t state = n.seed * 2654435761u + 1;
    double low = 0, band = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = state / 2147483648.0 - 1;
        const double t = static_cast<double>(i) / sample_rate;
        // The cap, 7350 Hz at 44100, holds k at 1 or below, since sin(pi / 6) is 0.5.
        const double fc = std::min(n.cutoff * std::exp(sweep * t), sample_rate / 6.0);
        // Chamberlin state-variable filter; its band-pass output keeps the noise airy.
        const double k = 2 * std::sin(pi * fc / sample_rate);
        low += k * band;
        const double high = white - low - damping * band;
        band += k * high;
        out[first + i] +=
            static_cast<float>(n.amp * band * envelope(t, n.length, n.attack, n.decay, noise_release));
    }
}

double peak(const Samples& s) {
    double p = 0;
    for (const float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
    return p;
}

// Silence is left alone, as there is no peak to divide by. At -6 dB a peak of 2 gets a gain of
// about 0.25.
void normalise(Samples& s, double peak_db) {
    const double p = peak(s);
    if (p <= 0) return;
    const double gain = std::pow(10.0, peak_db / 20) / p;
    for (float& v : s) v = static_cast<float>(v * gain);
}

}  // namespace ag
