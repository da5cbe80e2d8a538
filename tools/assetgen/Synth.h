#pragma once

#include <cstdint>
#include <vector>

namespace AssetGen {

constexpr int SampleRate = 44100;

// Mono samples in -1..1.
using Signal = std::vector<float>;

Signal Silence(double seconds);

enum class Wave { Sine, Triangle };

// A tone from start (seconds) that rises in 5 ms and dies away with the given time constant, faded to nothing
// by the end of its duration so it never stops with a click.
void AddTone(Signal& signal, double start, double frequency, double duration, double amplitude, double decay,
             Wave wave = Wave::Sine);
// A bell: a tone with a few inharmonic partials that fade faster than the fundamental.
void AddBell(Signal& signal, double start, double frequency, double duration, double amplitude);
// A band-limited noise burst (a card's snap or click): brightness 0..1 sets how much treble passes.
void AddNoiseBurst(Signal& signal, double start, double duration, double amplitude, double decay, double brightness,
                   uint32_t seed);

// Scales the signal so its loudest sample reaches peak (well below full scale, so nothing clips), and fades
// the first and last milliseconds so it starts and ends silent.
void Finish(Signal& signal, double peak);

} // namespace AssetGen
