#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"

struct Mix_Chunk;

namespace Engine {

// The sound card through SDL_mixer, opened in the clips' own format so that SDL converts for the hardware.
class AudioMixerOutput : public AudioOutput {
public:
    static constexpr int ChannelCount = 16;

    // The opened device, or none (with one warning) when the audio system or the device cannot be opened.
    static std::unique_ptr<AudioMixerOutput> Open();
    // 0..1 onto the mixer's 0..MIX_MAX_VOLUME, out-of-range values clamped.
    static int MixerVolume(float volume);

    ~AudioMixerOutput() override;
    AudioMixerOutput(const AudioMixerOutput&) = delete;
    AudioMixerOutput& operator=(const AudioMixerOutput&) = delete;

    int Play(const AudioClip& clip, float pitch, bool loop, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetMasterVolume(float volume) override;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    // What a channel plays, kept until the channel is stopped or reused: the mixer reads the samples from
    // its own thread.
    struct Voice {
        std::shared_ptr<const AudioSamples> Samples;
        std::unique_ptr<Mix_Chunk, ChunkFree> Chunk;
    };

    AudioMixerOutput() = default;

    std::vector<Voice> voices = std::vector<Voice>(ChannelCount);
};

} // namespace Engine
