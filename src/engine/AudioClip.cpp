/*
 * Loads WAV sounds into 16-bit samples at one fixed rate and channel count, and supplies copies
 * resampled for other pitches. Loading reads the bytes, lets SDL convert format and channels, and
 * resamples if the file's rate differs. The same resampler later makes the pitched copies, which
 * are kept in a small cache keyed by pitch in hundredths. Sample buffers are handed out as shared
 * pointers, so one in use outlives both its eviction and the clip.
 */
#include "engine/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

constexpr std::string_view ClipExtensions[] = {".wav"};

// Linear interpolation, step input frames per output frame. SDL's own resampler drops the last few
// milliseconds of a buffer, which clips the tail of a short effect.
AudioSamples Resample(const AudioSamples& input, double step) {
    // Samples are interleaved, so a frame is one sample for each channel.
    const size_t inputFrames = input.size() / AudioClip::Channels;
    if (inputFrames == 0)
        return {};
    // A step above 1 shortens the sound and raises its pitch: 3000 frames at step 1.5 become 2000.
    const auto outputFrames = static_cast<size_t>(std::llround(static_cast<double>(inputFrames) / step));
    AudioSamples output(outputFrames * AudioClip::Channels);
    for (size_t frame = 0; frame < outputFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        // Position 2.5 mixes frames 2 and 3 in equal parts. Both indices are capped at the last
        // frame, which is then blended with itself instead of reading past the end.
        const size_t before = std::min(static_cast<size_t>(position), inputFrames - 1);
        const size_t after = std::min(before + 1, inputFrames - 1);
        const double fraction = position - static_cast<double>(before);
        for (size_t channel = 0; channel < AudioClip::Channels; ++channel) {
            const double from = input[before * AudioClip::Channels + channel];
            const double to = input[after * AudioClip::Channels + channel];
            // The result lies between two 16-bit samples, so the cast can't overflow.
            output[frame * AudioClip::Channels + channel] =
                static_cast<int16_t>(std::lrint(from + (to - from) * fraction));
        }
    }
    return output;
}

// The WAV data converted to the mixer's sample format and channels at its own rate, then resampled to ours.
std::optional<AudioSamples> Decode(const std::string& bytes) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the memory stream itself, whether or not loading succeeds.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &buffer, &length))
        return std::nullopt;
    // Frees SDL's buffer on every return below.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(buffer, &SDL_FreeWAV);
    SDL_AudioCVT conversion;
    // Source and target rate are the same on purpose, which keeps SDL's resampler out of the
    // conversion.
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, AudioClip::Channels,
                          format.freq) < 0)
        return std::nullopt;
    // SDL converts in place and may need more room than the input takes, such as when mono becomes
    // stereo; len_mult is the factor by which the buffer must be larger.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(conversion.len_mult));
    std::memcpy(work.data(), buffer, length);
    conversion.buf = work.data();
    conversion.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&conversion) < 0)
        return std::nullopt;
    // len_cvt is the size in bytes after conversion, which may be smaller than the work buffer.
    AudioSamples samples(static_cast<size_t>(conversion.len_cvt) / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    if (format.freq == AudioClip::Rate)
        return samples;
    return Resample(samples, static_cast<double>(format.freq) / AudioClip::Rate);
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    const auto bytes = Resources::LoadBytes(name, ClipExtensions);
    if (!bytes)
        return nullptr;
    auto samples = Decode(*bytes);
    if (!samples) {
        Log::Error("The sound \"" + std::string(name) + "\" is not a WAV file: " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::string(name), std::move(*samples));
}

AudioClip::AudioClip(std::string name, AudioSamples samples)
    : name(std::move(name)), samples(std::make_shared<const AudioSamples>(std::move(samples))) {}

std::shared_ptr<const AudioSamples> AudioClip::SamplesAt(float pitch) const {
    // NaN is handled apart because clamp would let it through, and rounding it to an integer has
    // no defined result.
    const float bounded = std::isnan(pitch) ? 1 : std::clamp(pitch, MinimumPitch, MaximumPitch);
    // Rounding to hundredths bounds the number of distinct copies: 1.004 becomes 100 and shares
    // the original samples.
    const int hundredths = static_cast<int>(std::lround(bounded * 100));
    if (hundredths == 100)
        return samples;
    // A counter serves as the clock for the cache: the entry with the lowest LastUse is the one
    // unused for longest.
    ++uses;
    if (const auto found = pitched.find(hundredths); found != pitched.end()) {
        found->second.LastUse = uses;
        return found->second.Samples;
    }
    // Makes room before the new copy is added, so the cache never exceeds its limit. The scan is
    // linear over the cached entries.
    if (pitched.size() >= MaxCachedPitches)
        pitched.erase(std::ranges::min_element(pitched, {}, [](const auto& entry) { return entry.second.LastUse; }));
    // The pitch is the step through the input, taken from the rounded value so that the copy
    // matches its key exactly.
    auto copy = std::make_shared<const AudioSamples>(Resample(*samples, hundredths / 100.0));
    pitched.emplace(hundredths, PitchedCopy{copy, uses});
    return copy;
}

} // namespace Engine
