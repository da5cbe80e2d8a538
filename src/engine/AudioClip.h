#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Interleaved stereo 16-bit samples at AudioClip::Rate: the format the mixer plays.
using AudioSamples = std::vector<int16_t>;

// A decoded sound. Shared by the sources that play it; its pitched copies are made on first use. Main thread only.
class AudioClip {
public:
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;
    // Pitches are kept to 0.01 steps within these bounds, so one resampled copy serves every pitch in a step.
    static constexpr float MinimumPitch = 0.1f;
    static constexpr float MaximumPitch = 3;
    // Pitched copies kept per clip, the least recently played dropped first; a voice that still plays a
    // dropped copy keeps it alive until it ends.
    static constexpr size_t MaxCachedPitches = 32;

    // The asset "name.wav" decoded into the mixer's format; none (with one log line) when it is missing or is
    // not a WAV file.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);

    AudioClip(std::string name, AudioSamples samples);

    const std::string& Name() const { return name; }
    size_t Frames() const { return samples->size() / Channels; }
    double Length() const { return static_cast<double>(Frames()) / Rate; }

    // The clip played at pitch: pitch 2 sounds an octave higher and lasts half as long.
    std::shared_ptr<const AudioSamples> SamplesAt(float pitch) const;

private:
    struct PitchedCopy {
        std::shared_ptr<const AudioSamples> Samples;
        uint64_t LastUse = 0;
    };

    std::string name;
    std::shared_ptr<const AudioSamples> samples;
    // By pitch in hundredths.
    mutable std::map<int, PitchedCopy> pitched;
    mutable uint64_t uses = 0;
};

} // namespace Engine
