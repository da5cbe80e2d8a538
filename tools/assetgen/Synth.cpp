/*
 * Builds short sounds by mixing layers into one shared sample buffer. Silence sets the buffer's
 * length, the Add functions sum their samples into it, and Finish comes last to set the level.
 * Layers may push the sum past 1 in the meantime, because only Finish scales it. Whatever would
 * run past the buffer's end is cut off, so the buffer must be long enough for the last layer's
 * tail.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace AssetGen {
namespace {

constexpr double Attack = 0.005;
constexpr double EdgeFade = 0.002;

// Ramps of fade seconds at both ends of a sound that lasts duration seconds.
double Edges(double time, double duration, double fadeIn, double fadeOut) {
    // The lower ramp wins: with duration 0.1, fadeIn 0.005 and fadeOut 0.02, time 0.09 gives
    // min(18, 0.5) = 0.5.
    return std::clamp(std::min(time / fadeIn, (duration - time) / fadeOut), 0.0, 1.0);
}

double Oscillator(Wave wave, double phase) {
    if (wave == Wave::Sine)
        return std::sin(2 * M_PI * phase);
    // Phase counts cycles, not radians. The triangle starts at its peak: cycle 0 gives 1, 0.25
    // gives 0 and 0.5 gives -1.
    const double cycle = phase - std::floor(phase);
    return 4 * std::abs(cycle - 0.5) - 1;
}

// The sample range a sound of duration seconds from start covers, kept inside the signal.
std::pair<size_t, size_t> Span(const Signal& signal, double start, double duration) {
    const auto first = static_cast<size_t>(std::max(0.0, start * SampleRate));
    const auto last = static_cast<size_t>(std::max(0.0, (start + duration) * SampleRate));
    // A start beyond the end gives an empty range, so the callers' loops add nothing.
    return {std::min(first, signal.size()), std::min(last, signal.size())};
}

} // namespace

Signal Silence(double seconds) { return Signal(static_cast<size_t>(std::lround(seconds * SampleRate)), 0.0f); }

void AddTone(Signal& signal, double start, double frequency, double duration, double amplitude, double decay,
             Wave wave) {
    const auto [first, last] = Span(signal, start, duration);
    for (size_t index = first; index < last; ++index) {
        const double time = static_cast<double>(index - first) / SampleRate;
        // After decay seconds the exponential is down to about 37%, and Edges brings the remainder
        // to zero.
        const double envelope = Edges(time, duration, Attack, 0.02) * std::exp(-time / decay);
        signal[index] += static_cast<float>(amplitude * envelope * Oscillator(wave, frequency * time));
    }
}

void AddBell(Signal& signal, double start, double frequency, double duration, double amplitude) {
    const struct {
        double ratio, level, decay;
    } partials[] = {{1, 1, 0.35}, {2.0, 0.35, 0.18}, {3.01, 0.12, 0.1}, {4.2, 0.05, 0.06}};
    for (const auto& partial : partials)
        AddTone(signal, start, frequency * partial.ratio, duration, amplitude * partial.level, partial.decay);
}

void AddNoiseBurst(Signal& signal, double start, double duration, double amplitude, double decay, double brightness,
                   uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> white(-1, 1);
    double treble = 0, rumble = 0;
    const auto [first, last] = Span(signal, start, duration);
    for (size_t index = first; index < last; ++index) {
        const double time = static_cast<double>(index - first) / SampleRate;
        // A one-pole low-pass: brightness 1 lets the white noise through unchanged, while 0 keeps
        // treble at zero and the burst silent.
        treble += brightness * (white(random) - treble);
        // Taking away the slow part leaves a crisp snap instead of a thud.
        rumble += 0.02 * (treble - rumble);
        const double envelope = Edges(time, duration, 0.001, 0.003) * std::exp(-time / decay);
        signal[index] += static_cast<float>(amplitude * envelope * (treble - rumble));
    }
}

void Finish(Signal& signal, double peak) {
    float loudest = 0;
    for (const float sample : signal)
        loudest = std::max(loudest, std::abs(sample));
    // An all-zero signal gets gain 0 instead of a division by zero.
    const double gain = loudest > 0 ? peak / loudest : 0;
    const double duration = static_cast<double>(signal.size()) / SampleRate;
    for (size_t index = 0; index < signal.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        signal[index] = static_cast<float>(signal[index] * gain * Edges(time, duration, EdgeFade, EdgeFade));
    }
}

} // namespace AssetGen
