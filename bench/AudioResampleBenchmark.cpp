#include <benchmark/benchmark.h>

#include "engine/AudioClip.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSamples;

// The first play of a one-second clip at a new pitch, as the board's random pitches ask for (0.65 to 1.6).
// The pitches cycle through more steps than the cache keeps, so every play resamples.
void ResampleOneSecondClip(benchmark::State& state) {
    AudioSamples samples(AudioClip::Rate * AudioClip::Channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(i * 7919 % 20000 - 10000);
    const AudioClip clip("Shuffle", samples);
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip.SamplesAt(0.65f + static_cast<float>(step) / 100));
        step = (step + 1) % 96;
    }
}

BENCHMARK(ResampleOneSecondClip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
